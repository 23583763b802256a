#pragma once
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Host;
}

namespace Sim {

// The game's one-line way to make a sound from code: heard everywhere, or from a place in the
// world. Without sound (tests, the headless runner) these do nothing.
void PlaySound(engine::Host& host, std::string_view sound);
void PlaySoundAt(engine::Host& host, std::string_view sound, const glm::vec3& position);

}  // namespace Sim
