#pragma once
#include "engine/animation/Animator.h"
#include "engine/scene/Declaration.h"
#include "engine/physics/Rigidbody.h"
#include "game/items/EquippedComponent.h"

namespace Sim {

// Steers the character. Sits on the root object with the rigid body and collider; the
// visible model is a separate object (playerModel) whose animator shows walking, jumping
// and tool use. Every frame: read the two movement axes, turn the model towards the input,
// move the root along its own axes, feed "MoveSpeed", and jump on Space. Jumps are locked
// for one second of game time after each, landed or not.
class PlayerController : public engine::Component {
    HOMESTEAD_COMPONENT(PlayerController)
public:
    static constexpr float Speed = 2.0f;      // units per second at full deflection
    static constexpr float JumpSpeed = 3.5f;  // size of the jump impulse

    static void Declare(engine::Declaration<PlayerController>& d);

    engine::ObjectRef playerModel;

    // Allows the next jump; run by name one second after a jump.
    void SetIsGrounded() { _isGrounded = true; }
    void ApplyFishing();
    void SetupEquippedComponent(const EquippedComponent* component) { _equipped = component; }
    const EquippedComponent* Equipped() const { return _equipped; }
    bool IsGrounded() const { return _isGrounded; }

    // Uses the equipped tool (or bare hands) through the character's ToolUse.
    void UseAction();
    // Named entry points for controls and animation events; tools act through UseAction.
    void Spade() {}
    void Fishes() {}
    void Chopper() {}
    void Dig() {}
    void Plant() {}
    void Catch() {}

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactStart(const engine::Contact& contact) override;

    // The longest way the character goes at once (a frame's at 20 frames a second). A longer
    // frame's way (a hitch) would put it past the middle of a fence or a wall before the
    // physics pushed it back, so out on the far side; that way goes on in pieces of
    // kPieceStep, one a physics step, a little faster than a walk.
    static constexpr float kLongestStep = 0.1f;
    static constexpr float kPieceStep = 0.05f;

private:
    void Move(float h, float v);
    void Jump();

    engine::ComponentRef<engine::Rigidbody> _rigidbody;
    engine::ComponentRef<engine::Animator> _animator;
    bool _isGrounded = true;
    const EquippedComponent* _equipped = nullptr;
    bool _noBodyReported = false;
    glm::vec3 _stepsToGo{0.0f};  // the way still to go in pieces
};

}  // namespace Sim
