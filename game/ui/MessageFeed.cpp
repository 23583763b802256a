#include "game/ui/MessageFeed.h"

#include <string>

#include "engine/core/Host.h"

namespace Sim {

void ShowMessage(engine::Host& host, std::string_view text) { host.GetLog().Line(std::string(text)); }

}  // namespace Sim
