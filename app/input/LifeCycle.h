#pragma once
#include <cstddef>
#include <functional>

#include <SDL2/SDL_events.h>

namespace engine {
class Host;
}

namespace app {

// What a phone's system tells the game about its life: sent to the background, game time
// stands still (and nothing is simulated unseen); back in front, the pause menu is up, so
// play resumes when the player says so and not the moment the screen comes on. Short of
// memory, the drawing lets go of what it can read again (`release`: how many things went).
class LifeCycle {
public:
    LifeCycle(engine::Host& host, std::function<std::size_t()> release) : _host(host), _release(std::move(release)) {}
    // True when the event was one of these.
    bool Handle(const SDL_Event& event);

private:
    void Background(bool away);
    engine::Host& _host;
    std::function<std::size_t()> _release;
};

}  // namespace app
