#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Contact.h"
#include "game/audio/Sounds.h"
#include "game/player/ToolUse.h"
#include "game/survival/Needs.h"

namespace Sim {

namespace {
constexpr int kMoveSpeed = engine::Animator::StringToHash("MoveSpeed");
constexpr int kGrounded = engine::Animator::StringToHash("Grounded");
constexpr int kJump = engine::Animator::StringToHash("Jump");
constexpr int kFishing = engine::Animator::StringToHash("fishing");
constexpr float kJumpLockSeconds = 1.0f;
}  // namespace

void PlayerController::Declare(engine::Declaration<PlayerController>& d) {
    d.Field("playerModel", &PlayerController::playerModel)
        .State("_isGrounded", &PlayerController::_isGrounded)
        // The equipped tool by its animation: the tool data has no name of its own.
        .State("_equipped",
               [](const PlayerController& p) {
                   return p._equipped ? engine::Json(p._equipped->ItemAnimation()) : engine::Json(nullptr);
               })
        .Operation("SetIsGrounded", &PlayerController::SetIsGrounded)
        .Operation("ApplyFishing", &PlayerController::ApplyFishing)
        .Operation("UseAction", &PlayerController::UseAction)
        .Operation("Spade", &PlayerController::Spade)
        .Operation("Fishes", &PlayerController::Fishes)
        .Operation("Chopper", &PlayerController::Chopper)
        .Operation("Dig", &PlayerController::Dig)
        .Operation("Plant", &PlayerController::Plant)
        .Operation("Catch", &PlayerController::Catch);
}

// A missing piece is reported once, not sixty times a second: the animator here, the body at
// the first jump that needs it. Without an animator the character still walks and jumps,
// unanimated.
void PlayerController::OnCreate() {
    _rigidbody = Object().GetComponentRef<engine::Rigidbody>();
    _animator = engine::Require(playerModel, "playerModel").GetComponentRef<engine::Animator>();
    if (!_animator) GetLog().Line(GetHost().Describe(*this) + ": playerModel has no Animator; the character walks unanimated");
}

void PlayerController::OnFrame() {
    const engine::Input& input = GetHost().GetInput();
    const float h = input.GetAxis("Horizontal");
    const float v = input.GetAxis("Vertical");
    if (h != 0 || v != 0) Move(h, v);
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(kMoveSpeed, std::max(std::abs(h), std::abs(v)));
    if (input.GetKeyDown(engine::Key::Space) && _isGrounded) Jump();
}

// Not normalised: a diagonal goes √2 times as fast as a straight line.
void PlayerController::Move(float h, float v) {
    if (engine::GameObject* model = playerModel.Get()) {
        const glm::vec3 m = model->Position();
        model->LookAt({m.x + h, m.y, m.z + v});
    }
    // A starving or exhausted farmer drags along.
    const Needs* needs = Needs::Of(GetHost());
    const float step = GetTime().deltaTime * Speed * (needs ? needs->SpeedFactor() : 1.0f);
    const glm::vec3 way{h * step, 0, v * step};
    // While pieces are still to go the new way joins them, so no physics step sees more.
    if (_stepsToGo == glm::vec3(0.0f) && glm::length(way) <= kLongestStep) Object().Translate(way, engine::Space::Self);
    else _stepsToGo += way;
}

void PlayerController::OnPhysicsStep() {
    if (_stepsToGo == glm::vec3(0.0f)) return;
    const float length = glm::length(_stepsToGo);
    const glm::vec3 piece = length > kPieceStep ? _stepsToGo * (kPieceStep / length) : _stepsToGo;
    _stepsToGo = length > kPieceStep ? _stepsToGo - piece : glm::vec3(0.0f);
    Object().Translate(piece, engine::Space::Self);
}

void PlayerController::Jump() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        if (!_noBodyReported) GetLog().Line(GetHost().Describe(*this) + ": no Rigidbody on the object; the character cannot jump");
        _noBodyReported = true;
        return;
    }
    body->AddImpulse(Object().Up() * JumpSpeed);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(kGrounded, false);
        animator->SetTrigger(kJump);
    }
    _isGrounded = false;
    PlaySoundAt(GetHost(), "jump", Object().Position());
    Invoke("SetIsGrounded", kJumpLockSeconds);
}

void PlayerController::UseAction() {
    if (auto* tools = Object().GetComponent<ToolUse>()) tools->Use();
}

void PlayerController::ApplyFishing() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kFishing);
}

void PlayerController::OnContactStart(const engine::Contact& contact) {
    // For the log file: every contact of a walk would flood the terminal.
    GetLog().Trace(contact.other.Tag());
    if (contact.other.CompareTag("Ground"))
        if (engine::Animator* animator = _animator.Get()) {
            // Only a touch-down after being in the air: standing still also starts contacts.
            if (!animator->GetBool(kGrounded)) PlaySoundAt(GetHost(), "land", Object().Position());
            animator->SetBool(kGrounded, true);
        }
}

}  // namespace Sim
