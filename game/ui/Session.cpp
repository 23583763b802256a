/*
 * Keeps each reason for stopping time as its own bit, so releasing one leaves time stopped while
 * another remains.
 */
#include "game/ui/Session.h"

#include "engine/scene/Host.h"

namespace Sim {

Session* Session::Of(const engine::Host& host) { return host.FindSystem<Session>(); }

bool Session::TakeTitle() {
    const bool due = _titleDue;
    _titleDue = false;
    return due;
}

void Session::SetHeld(engine::Host& host, Hold hold, bool held) {
    if (held) _holds |= std::uint8_t(hold);
    else _holds &= std::uint8_t(~std::uint8_t(hold));
    // Menu and Background together give 6; releasing Menu leaves 4, so the scale stays 0.
    host.SetTimeScale(Paused() ? 0.0f : 1.0f);
}

}  // namespace Sim
