#include "app/input/LifeCycle.h"

#include "engine/scene/Host.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Session.h"

namespace app {

bool LifeCycle::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND: Background(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: Background(false); return true;
        case SDL_APP_LOWMEMORY:
            // Said, so a report of the game being killed shows why. Nothing is let go yet: the
            // textures, models and icons are held by number while drawn, and dropping them
            // needs a cache that can take them back.
            _host.GetLog().Line("Life: the system is short of memory");
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return true;
        default: return false;
    }
}

void LifeCycle::Background(bool away) {
    Sim::Session* session = Sim::Session::Of(_host);
    if (!session) return;
    const bool wasAway = session->Held(Sim::Session::Hold::Background);
    session->SetHeld(_host, Sim::Session::Hold::Background, away);
    _host.GetLog().Line(away ? "Life: in the background, game time stands still" : "Life: back in front");
    if (away || !wasAway || session->Held(Sim::Session::Hold::Title)) return;
    if (Sim::PauseMenu* menu = _host.FindComponent<Sim::PauseMenu>(); menu && !menu->IsPaused()) menu->Pause();
}

}  // namespace app
