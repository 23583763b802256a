#pragma once
#include <string_view>

namespace engine {
class Host;
}

namespace Sim {

// A message for the player, on screen in the window.
void ShowMessage(engine::Host& host, std::string_view text);

}  // namespace Sim
