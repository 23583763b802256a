#pragma once
#include <SDL2/SDL_events.h>

namespace engine {
class Host;
}

namespace app {

// What a phone's system tells the game about its life: sent to the background, game time
// stands still (and nothing is simulated unseen); back in front, the pause menu is up, so
// play resumes when the player says so and not the moment the screen comes on.
class LifeCycle {
public:
    explicit LifeCycle(engine::Host& host) : _host(host) {}
    // True when the event was one of these.
    bool Handle(const SDL_Event& event);

private:
    void Background(bool away);
    engine::Host& _host;
};

}  // namespace app
