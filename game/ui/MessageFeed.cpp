/*
 * Writes each message it is given to the host's log as one line.
 */
#include "game/ui/MessageFeed.h"

#include <string>

#include "engine/scene/Host.h"
#include "engine/core/Log.h"

namespace Sim {

void ShowMessage(engine::Host& host, std::string_view text) { host.GetLog().Line(std::string(text)); }

}  // namespace Sim
