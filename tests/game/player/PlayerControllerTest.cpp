/*
 * Walks, jumps and equips a player in a small physics scene and checks the body's motion, the
 * model's facing, the animator's parameters and the log. Input goes in as axes and keys, frames
 * are run, and the results are read from the root, its child model and the animator on that model.
 * Two notions of being grounded are kept apart: the controller's IsGrounded follows a one-second
 * lock after a jump, while the animator's "Grounded" is set by touching something tagged "Ground".
 */
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/player/PlayerController.h"
#include "support/TestHost.h"

namespace {

using Sim::PlayerController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The single state has no transitions, so nothing uses up a trigger and the tests can still read
// it some frames after it was set. "Grounded" defaults to true, so a test that waits for landing
// has to clear it first.
const char* kController = R"({"parameters": [
  {"name": "MoveSpeed", "type": "float", "default": 0}, {"name": "Grounded", "type": "bool", "default": true},
  {"name": "Jump", "type": "trigger"}, {"name": "fishing", "type": "trigger"}],
  "states": [{"name": "Idle"}]})";

// The defaults stand the player on the ground: the capsule reaches 1 below the root, so y 1 puts
// its bottom at 0. Tests name just the fields they change.
struct Setup {
    float yaw = 0;
    glm::vec3 position{0, 1, 0};
    bool gravity = true;
    float mass = 1;
};

// Ground tagged "Ground" (top at y 0), a crate tagged "Crate" (top at y 1) at x 30, and the
// player: root with body, capsule (bottom 1 below the root) and controller; the model a child.
struct PlayerScene {
    test::TestHost host;
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    PlayerController* controller = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* body = nullptr;

    // The animator asset is written before the scene that refers to it by name is loaded, and the
    // pointers are looked up after loading, when the objects exist. The setup's values are spliced
    // into the JSON as text; freezeRotation keeps the capsule from tipping over.
    explicit PlayerScene(const Setup& s = {}) {
        host.WriteAsset("animations/Player.json", kController);
        host.WriteAsset("scenes/P.json", R"({"objects": [
          {"name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
          {"name": "Crate", "tag": "Crate", "position": [30, 0.5, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}}]},
          {"name": "Player", "tag": "Player", "position": [)" + Vec(s.position) + R"(], "euler": [0, )" +
                                                std::to_string(s.yaw) + R"(, 0],
           "components": [
             {"type": "Rigidbody", "fields": {"freezeRotation": true, "useGravity": )" + (s.gravity ? "true" : "false") +
                                                R"(, "mass": )" + std::to_string(s.mass) + R"(}},
             {"type": "CapsuleCollider"},
             {"type": "PlayerController", "fields": {"playerModel": "model"}}],
           "children": [{"id": "model", "name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Player"}}]}]}
        ]})");
        host->LoadScene("P");
        root = host->Find("Player");
        model = host->Find("Model");
        controller = root->GetComponent<PlayerController>();
        animator = model->GetComponent<engine::Animator>();
        body = root->GetComponent<engine::Rigidbody>();
    }
    // Gives the bare numbers; the brackets of the JSON array are in the scene text around the
    // call.
    static std::string Vec(glm::vec3 v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }
    // The values hold until they are set again, so one call steers through a whole Run.
    void Axes(float h, float v) {
        host->GetInput().SetAxis("Horizontal", h);
        host->GetInput().SetAxis("Vertical", v);
    }
    // Holds the key for exactly one frame. The release afterwards lets the next call count as a
    // new press, and that one frame belongs to any time a test adds up.
    void PressJump() {
        host->GetInput().PressKey(engine::Key::Space);
        host.Run(1);
        host->GetInput().ReleaseKey(engine::Key::Space);
    }
};

// Compares each axis by itself, so a failure shows which one is off, and the text tells which case
// of a loop it was.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(PlayerController, ForwardForOneSecondGoesTwoUnitsAlongOwnForwardAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        PlayerScene s({.yaw = 90});  // the root's own forward is world +x
        s.host.Run(2, float(fps));    // settle on the ground
        const glm::vec3 start = s.root->Position();
        s.Axes(0, 1);
        // As many frames as there are frames per second make one second at each rate, so the same
        // 2 units must come out.
        s.host.Run(fps, float(fps));
        const std::string at = std::to_string(fps) + " fps";
        ExpectNear(s.root->Position() - start, {2, 0, 0}, 2e-3f, at);
        // Walking follows the root's own axes but facing follows the raw input in world space:
        // with the root turned by 90 degrees the player moves along +x while the model looks along
        // +z.
        ExpectNear(s.model->Forward(), {0, 0, 1}, 1e-5f, at + ": the model faces world +z");
        ExpectNear(s.model->Up(), {0, 1, 0}, 1e-5f, at + ": upright");
    }
}

TEST(PlayerController, InputMovesUnnormalisedAndFeedsMoveSpeed) {
    struct Case {
        float h, v;
        glm::vec3 perSecond;
        float moveSpeed;
    };
    // Speed is 2 per axis without normalising, so a diagonal covers (2, 0, 2), about 2.83 units.
    // MoveSpeed matches the larger absolute axis: for (-0.5, 0.25) it is 0.5, neither the length
    // 0.56 nor the sum 0.75.
    for (const Case& c : {Case{1, 1, {2, 0, 2}, 1}, Case{-0.5f, 0.25f, {-1, 0, 0.5f}, 0.5f}, Case{0, 0, {0, 0, 0}, 0}}) {
        PlayerScene s;
        s.host.Run(2);
        s.model->LookAt(s.model->Position() + glm::vec3(1, 0, 0));  // an earlier facing
        const glm::quat facing = s.model->Rotation();
        // A leftover value, so that the case without input shows 0 being written and not merely
        // left in place.
        s.animator->SetFloat("MoveSpeed", 0.7f);
        const glm::vec3 start = s.root->Position();
        s.Axes(c.h, c.v);
        s.host.Run(60);
        const std::string what = "input (" + std::to_string(c.h) + ", " + std::to_string(c.v) + ")";
        ExpectNear(s.root->Position() - start, c.perSecond, 2e-3f, what);
        EXPECT_FLOAT_EQ(s.animator->GetFloat("MoveSpeed"), c.moveSpeed) << what;
        // Without input there is no direction, and normalising a zero vector would give NaN; the
        // facing must stay exactly as it was.
        if (c.h == 0 && c.v == 0) EXPECT_EQ(s.model->Rotation(), facing) << "no input keeps the last facing";
        else ExpectNear(s.model->Forward(), glm::normalize(glm::vec3(c.h, 0, c.v)), 1e-5f, what);
    }
}

TEST(PlayerController, JumpIsLockedForOneSecondLandedOrNot) {
    PlayerScene s({.position = {0, 5, 0}, .gravity = false, .mass = 2});  // floating: velocity counts the jumps
    s.host.Run(1);
    s.PressJump();
    s.host.Run(2);
    // JumpSpeed acts as an impulse: 3.5 / 2 = 1.75 for this mass. Without gravity the velocity
    // stays, so each further jump would add another 1.75.
    EXPECT_NEAR(s.body->Velocity().y, PlayerController::JumpSpeed / 2, 1e-4f) << "impulse / mass";
    EXPECT_FALSE(s.animator->GetBool("Grounded"));
    EXPECT_TRUE(s.animator->IsTriggerSet("Jump"));
    EXPECT_FALSE(s.controller->IsGrounded());
    s.host.Run(27);  // 0.5 s after the first press
    s.PressJump();
    s.host.Run(2);
    EXPECT_NEAR(s.body->Velocity().y, 1.75f, 1e-4f) << "a press inside the lock does nothing";
    // Frames since the press began: 1 + 2 + 27 + 1 + 2 + 30 = 63, which is 1.05 s at 60 frames per
    // second.
    s.host.Run(30);  // 1.05 s: the lock is over, in mid-air
    // The body still floats at this point, so it is the elapsed time and not a contact that makes
    // IsGrounded true again.
    EXPECT_TRUE(s.controller->IsGrounded());
    s.PressJump();
    s.host.Run(2);
    EXPECT_NEAR(s.body->Velocity().y, 3.5f, 1e-4f) << "the second jump";
}

// Tags go to the game's log, never to the terminal.
TEST(PlayerController, OnlyGroundContactSetsGroundedAndEveryTagIsLogged) {
    PlayerScene s({.position = {30, 3, 0}});  // above the crate
    s.animator->SetBool("Grounded", false);
    s.host.TakeLog();
    // Echoing is switched on so that the empty capture below means something: even then the tag
    // must not reach stderr.
    s.host->GetLog().SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    s.host.Run(60);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    s.host->GetLog().SetEchoToStderr(false);
    // One entry for a whole second that includes resting on the crate: the tag is logged when
    // contact begins, not on each frame.
    EXPECT_THAT(s.host.TakeLog(), ElementsAre("Crate"));
    EXPECT_FALSE(s.animator->GetBool("Grounded"));
    s.root->SetPosition({0, 3, 0});  // off the crate, above the ground
    s.host.Run(60);
    EXPECT_THAT(s.host.TakeLog(), ElementsAre("Ground"));
    EXPECT_TRUE(s.animator->GetBool("Grounded"));
}

TEST(PlayerController, ToolEntryPointsAreReachableByNameAndChangeNothing) {
    PlayerScene s;
    s.host.Run(30);
    const Sim::EquippedComponent rod;
    // The cast gives both list elements one type; a bare nullptr next to &rod would leave the
    // loop's list without a deducible type.
    for (const Sim::EquippedComponent* tool : {static_cast<const Sim::EquippedComponent*>(nullptr), &rod}) {
        s.controller->SetupEquippedComponent(tool);
        // Drops earlier entries, such as the tag logged on landing, so that the check below sees
        // only what the operations log.
        s.host.TakeLog();
        for (const char* op : {"UseAction", "Spade", "Fishes", "Chopper", "Dig", "Plant", "Catch"})
            EXPECT_NO_THROW(s.controller->Invoke(op, 0)) << op;
        s.host.Run(1);
        EXPECT_THAT(s.host.TakeLog(), IsEmpty());
        EXPECT_EQ(s.controller->Equipped(), tool);
        EXPECT_TRUE(s.controller->IsGrounded());
        EXPECT_FALSE(s.animator->IsTriggerSet("fishing"));
    }
    // The trigger is set by this direct call, whereas none of the operations invoked by name above
    // touched it.
    s.controller->ApplyFishing();
    EXPECT_TRUE(s.animator->IsTriggerSet("fishing"));
}

// A missing model or animator loses the turning or the animation, not the walking; a missing
// body loses the jump. Each is reported once.
TEST(PlayerController, MissingPiecesAreReportedOnceAndTheCharacterStillWalks) {
    test::TestHost host;
    host.WriteAsset("scenes/M.json", R"({"objects": [
      {"name": "Player", "components": [{"type": "PlayerController"}]},
      {"name": "Bare", "children": [{"id": "m", "name": "Model"}]},
      {"name": "Other", "components": [{"type": "PlayerController", "fields": {"playerModel": "m"}}]}]})");
    host->LoadScene("M");
    host->GetInput().SetAxis("Vertical", 1);
    host.Run(30);
    // The second press shows that the missing body is not reported again.
    for (int press = 0; press < 2; ++press) {
        host->GetInput().PressKey(engine::Key::Space);
        host.Run(1);
        host->GetInput().ReleaseKey(engine::Key::Space);
        host.Run(1);
    }
    EXPECT_THAT(host.TakeLog(), ElementsAre("M: Player/PlayerController: creation: missing reference \"playerModel\"",
                                            "M: Other/PlayerController: playerModel has no Animator; the character walks unanimated",
                                            "M: Player/PlayerController: no Rigidbody on the object; the character cannot jump",
                                            "M: Other/PlayerController: no Rigidbody on the object; the character cannot jump"));
    // 30 frames and two presses of 2 frames each make 34, at 2 units a second and 60 frames per
    // second. Both characters read the same axis and so cover the same distance.
    for (const char* name : {"Player", "Other"}) EXPECT_NEAR(host->Find(name)->Position().z, 34 * 2 / 60.0f, 1e-4f) << name;
}

}  // namespace
