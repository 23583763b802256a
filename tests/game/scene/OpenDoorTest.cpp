/*
 * Moves visitors in and out of door trigger volumes and checks the "Open" flag on the animator
 * that each door uses. The door takes the animator on its own object or else the nearest
 * ancestor's, and reacts only to bodies tagged "Player". Doors and visitors share one scene, and
 * each test begins with a frame that lets the doors start up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With a single state and no transitions, the flag changes only when it is set from outside.
const char* kDoorController = R"({"parameters": [{"name": "Open", "type": "bool", "default": false}],
  "states": [{"name": "Closed"}]})";

// Three door volumes along x: at 0 with its animator on its own object, at 10 under two
// ancestors that both have one, at 20 with none anywhere. Visitors are kinematic balls
// moved by hand, one tagged "Player" and one not.
const char* kScene = R"({"objects": [
  {"name": "Door", "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}, {"type": "OpenDoor"},
    {"type": "Animator", "fields": {"controller": "Door"}}]},
  {"name": "Outer", "components": [{"type": "Animator", "fields": {"controller": "Door"}}], "children": [
    {"name": "Inner", "components": [{"type": "Animator", "fields": {"controller": "Door"}}], "children": [
      {"name": "Volume", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}, {"type": "OpenDoor"}]}]}]},
  {"name": "Broken", "position": [20, 0, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}, {"type": "OpenDoor"}]},
  {"name": "Visitor", "tag": "Player", "position": [-5, 0, 0], "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "SphereCollider", "fields": {"radius": 0.25}}]},
  {"name": "Cat", "tag": "player", "position": [-5, 0, 0], "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "SphereCollider", "fields": {"radius": 0.25}}]}
]})";

struct DoorScene {
    test::TestHost host;

    DoorScene() {
        host.WriteAsset("animations/Door.json", kDoorController);
        host.WriteAsset("scenes/D.json", kScene);
        host->LoadScene("D");
    }
    // Moving the object does not itself raise a trigger event; the physics has to step first.
    // Three frames leave time for that, so the flag can be read right afterwards.
    void Place(const char* visitor, float x) {
        host->Find(visitor)->SetPosition({x, 0, 0});
        host.Run(3);
    }
    // The name must be that of an object carrying an animator, so for the nested door it is
    // "Inner" or "Outer" and not "Volume".
    bool IsOpen(const char* animatorObject) {
        return host->Find(animatorObject)->GetComponent<engine::Animator>()->GetBool("Open");
    }
};

TEST(OpenDoor, OpenExactlyWhileThePlayerIsInside) {
    DoorScene s;
    s.host.Run(1);
    s.Place("Cat", 0);
    EXPECT_FALSE(s.IsOpen("Door")) << "tags are case-sensitive: \"player\" is not the player";
    s.Place("Visitor", 0);
    EXPECT_TRUE(s.IsOpen("Door"));
    // The player is still inside, so the door must look at who leaves and not just at the fact
    // that something left.
    s.Place("Cat", -5);
    EXPECT_TRUE(s.IsOpen("Door")) << "another body leaving changes nothing";
    s.Place("Visitor", -5);
    EXPECT_FALSE(s.IsOpen("Door"));
}

TEST(OpenDoor, UsesTheNearestAncestorsStateMachine) {
    DoorScene s;
    s.host.Run(1);
    s.Place("Visitor", 10);
    EXPECT_TRUE(s.IsOpen("Inner"));
    // The search stops at the first animator on the way up, so the one above it is left untouched.
    EXPECT_FALSE(s.IsOpen("Outer"));
}

TEST(OpenDoor, WithoutStateMachineLogsOnceAtSceneStartAndDoesNothing) {
    DoorScene s;
    // Empties the log after loading, so the message below must come from the first frame.
    s.host.TakeLog();
    s.host.Run(1);
    EXPECT_THAT(s.host.TakeLog(),
                ElementsAre("D: Broken/OpenDoor: no Animator on the door or its ancestors; the door does nothing"));
    // Going in, out and in again would show a report made on each entry instead of once.
    s.Place("Visitor", 20);
    s.Place("Visitor", -5);
    s.Place("Visitor", 20);
    EXPECT_THAT(s.host.TakeLog(), IsEmpty());
}

}  // namespace
