#pragma once
#include "engine/animation/Animator.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// Keeps a door open while the player is inside the door's trigger volume: a "Player"-tagged
// object entering sets the door animator's bool "Open", one leaving clears it. Colliders
// are not counted: the first of two that leaves closes the door.
class OpenDoor : public engine::Component {
    HOMESTEAD_COMPONENT(OpenDoor)
public:
    static void Declare(engine::Declaration<OpenDoor>&) {}

    // The id of the parameter "Open", shared by every door.
    static constexpr int Open = engine::Animator::StringToHash("Open");

    void OnStart() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    void SetOpen(const engine::GameObject& other, bool open);

    // On the door's own object or its nearest ancestor that has one; empty when none has.
    engine::ComponentRef<engine::Animator> _door;
};

}  // namespace Sim
