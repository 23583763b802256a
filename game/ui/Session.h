#pragma once
#include <cstdint>

#include "engine/scene/System.h"

namespace engine {
class Host;
}

namespace Sim {

// What lasts for the whole run across scene changes: whether the title menu is still due,
// and what holds game time still (the title menu before Play, the pause menu, the game
// being in the background).
class Session : public engine::System {
public:
    // Background: the phone's system has sent the game away (another app, the screen off).
    enum class Hold : std::uint8_t { Title = 1, Menu = 2, Background = 4 };
    static Session* Of(const engine::Host& host);

    // True at the first start of the world in a run, and after Quit to title; false after.
    bool TakeTitle();
    void WantTitle() { _titleDue = true; }

    void SetHeld(engine::Host& host, Hold hold, bool held);
    bool Paused() const { return _holds != 0; }
    bool Held(Hold hold) const { return (_holds & std::uint8_t(hold)) != 0; }
    // A new scene runs: nothing of the old one holds time still.
    void SceneUnloaded(engine::Host&) override { _holds = 0; }

private:
    bool _titleDue = true;
    std::uint8_t _holds = 0;
};

}  // namespace Sim
