#pragma once
#include <string_view>

namespace engine {
class Host;
}

namespace Sim {

// A short message to the player about what just happened.
void ShowMessage(engine::Host& host, std::string_view text);

}  // namespace Sim
