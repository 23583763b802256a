#include "game/scene/OpenDoor.h"

#include "engine/scene/Host.h"

namespace Sim {

// A door without a state machine is reported once here; its volume then does nothing,
// instead of failing at every entry and exit.
void OpenDoor::OnStart() {
    if (engine::Animator* animator = Object().GetComponentInParent<engine::Animator>()) {
        _door = engine::RefTo(*animator);
        return;
    }
    GetLog().Line(GetHost().Describe(*this) + ": no Animator on the door or its ancestors; the door does nothing");
}

void OpenDoor::OnTriggerEnter(engine::GameObject& other) { SetOpen(other, true); }

void OpenDoor::OnTriggerExit(engine::GameObject& other) { SetOpen(other, false); }

void OpenDoor::SetOpen(const engine::GameObject& other, bool open) {
    if (!other.CompareTag("Player")) return;
    if (engine::Animator* door = _door.Get()) door->SetBool(Open, open);
}

}  // namespace Sim
