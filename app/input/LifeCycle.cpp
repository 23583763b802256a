/*
 * Answers SDL's app life-cycle events: going to the background puts a hold on the scene's session,
 * coming back lifts it and may open the pause menu, and a memory warning runs the release
 * callback.
 */
#include "app/input/LifeCycle.h"

#include <string>

#include "engine/scene/Host.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Session.h"

namespace app {

bool LifeCycle::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND: Background(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: Background(false); return true;
        case SDL_APP_LOWMEMORY: {
            // Said, so a report of the game being killed shows why.
            const std::size_t released = _release ? _release() : 0;
            _host.GetLog().Line("Life: the system is short of memory; " + std::to_string(released) +
                                " textures let go until they are drawn again");
            return true;
        }
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return true;
        default: return false;
    }
}

void LifeCycle::Background(bool away) {
    Sim::Session* session = Sim::Session::Of(_host);
    if (!session) return;
    // Read before SetHeld overwrites it, so a foreground event with no background before it opens
    // no menu.
    const bool wasAway = session->Held(Sim::Session::Hold::Background);
    session->SetHeld(_host, Sim::Session::Hold::Background, away);
    _host.GetLog().Line(away ? "Life: in the background, game time stands still" : "Life: back in front");
    // The title's own hold also keeps the menu shut, and one already paused is left as it is.
    if (away || !wasAway || session->Held(Sim::Session::Hold::Title)) return;
    if (Sim::PauseMenu* menu = _host.FindComponent<Sim::PauseMenu>(); menu && !menu->IsPaused()) menu->Pause();
}

}  // namespace app
