#include "game/ui/MessageFeed.h"

#include <string>

#include "engine/scene/Host.h"

namespace Sim {

void ShowMessage(engine::Host& host, std::string_view text) { host.GetLog().Line("message: " + std::string(text)); }

}  // namespace Sim
