#pragma once
#include <string_view>

namespace engine {
class Host;
}

namespace Sim {

// A short line for the player: what was gathered, made, refused. Shown on screen by the
// message feed; until a scene has one, the line goes to the log.
void ShowMessage(engine::Host& host, std::string_view text);

}  // namespace Sim
