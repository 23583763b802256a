#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

namespace {

struct RayCase {
    const char* what;
    glm::vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    const char* expected;  // nullptr: no hit
    float y;               // of the hit point
};

// Ground (layer 10, top at y 0), a crate (layer 2, top at y 2) standing on it at x 0 and a
// trigger volume (layer 0) floating above the crate.
TEST(Raycast, NearestColliderOnTheMaskWithinReach) {
    test::PhysicsScene s;
    s.Ground(10);
    engine::GameObject& crate = s.Object("Crate", {0, 1, 0}, 2);
    crate.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    s.Trigger("Zone", {0, 4, 0}, {2, 2, 2});
    const RayCase cases[] = {
        {"straight down hits the crate first", {0, 6, 0}, {0, -1, 0}, 100, engine::PhysicsWorld::kAllLayers, "Crate", 2},
        {"mask of the ground only looks through the crate", {0, 6, 0}, {0, -1, 0}, 100, 1u << 10, "Ground", 0},
        {"too short to reach", {0, 6, 0}, {0, -1, 0}, 3.9f, engine::PhysicsWorld::kAllLayers, nullptr, 0},
        {"just long enough", {0, 6, 0}, {0, -1, 0}, 4.1f, engine::PhysicsWorld::kAllLayers, "Crate", 2},
        {"beside the crate", {5, 6, 0}, {0, -3, 0}, 100, engine::PhysicsWorld::kAllLayers, "Ground", 0},
        {"mask without either layer", {0, 6, 0}, {0, -1, 0}, 100, 1u << 3, nullptr, 0},
        {"pointing away", {0, 6, 0}, {0, 1, 0}, 100, engine::PhysicsWorld::kAllLayers, nullptr, 0},
        {"no direction", {0, 6, 0}, {0, 0, 0}, 100, engine::PhysicsWorld::kAllLayers, nullptr, 0},
        {"no length", {0, 6, 0}, {0, -1, 0}, 0, engine::PhysicsWorld::kAllLayers, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        engine::RaycastHit hit;
        const bool found = s.world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, &hit);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.object->Name(), c.expected) << c.what;
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.x, c.origin.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit.distance, c.origin.y - c.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << c.what;
    }
}

TEST(Raycast, SeesMovedInactiveAndDestroyedObjectsAsTheyAreNow) {
    test::PhysicsScene s;
    engine::GameObject& wall = s.Object("Wall", {0, 0, 5});
    wall.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
    auto hitZ = [&]() {
        engine::RaycastHit hit;
        return s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50, engine::PhysicsWorld::kAllLayers, &hit) ? hit.point.z : -1.0f;
    };
    EXPECT_NEAR(hitZ(), 4.5f, 1e-3f) << "made this frame, seen at once";
    wall.SetPosition({0, 0, 10});
    EXPECT_NEAR(hitZ(), 9.5f, 1e-3f) << "a static collider follows its transform";
    wall.SetActive(false);
    EXPECT_EQ(hitZ(), -1.0f);
    wall.SetActive(true);
    s.host.Run(1);
    s.host->Destroy(wall);
    s.host.Run(1);
    EXPECT_EQ(hitZ(), -1.0f);

    // Made and destroyed before any step or ray brought it into the world (game time stands
    // still, so the frame has no physics step): its body must not show up later.
    s.host->SetTimeScale(0);
    engine::GameObject& gate = s.Object("Gate", {0, 0, 3});
    gate.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
    s.host->Destroy(gate);
    s.host.Run(1);
    s.host->SetTimeScale(1);
    EXPECT_EQ(hitZ(), -1.0f);
    s.host.Run(1);
    EXPECT_EQ(hitZ(), -1.0f);
}

// A standing collider is looked at again only when the scene reports a change that reaches
// it: through its own object or any of its ancestors, also ones it got by a later move.
TEST(Raycast, SeesChangesThatReachAColliderThroughItsAncestors) {
    test::PhysicsScene s;
    engine::GameObject& cart = s.Object("Cart", {0, 0, 0});
    engine::GameObject& board = s.Object("Board", {0, 0, 5}, 2);
    board.SetParent(&cart);
    board.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
    engine::GameObject& barrow = s.Object("Barrow", {0, 0, 0});
    auto hitZ = [&](std::uint32_t mask = engine::PhysicsWorld::kAllLayers) {
        engine::RaycastHit hit;
        return s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50, mask, &hit) ? hit.point.z : -1.0f;
    };
    EXPECT_NEAR(hitZ(), 4.5f, 1e-3f);
    const struct {
        const char* what;
        std::function<void()> change;
        float z;
    } steps[] = {
        {"its parent moved", [&] { cart.SetPosition({0, 0, 3}); }, 7.5f},
        {"its parent turned half round", [&] { cart.SetRotation(engine::EulerDegrees({0, 180, 0})); }, -1.0f},
        {"turned back", [&] { cart.SetRotation({1, 0, 0, 0}); }, 7.5f},
        {"its parent put away", [&] { cart.SetActive(false); }, -1.0f},
        {"and taken out again", [&] { cart.SetActive(true); }, 7.5f},
        {"moved onto another parent, keeping its place", [&] { board.SetParent(&barrow); }, 7.5f},
        {"the new parent moved", [&] { barrow.SetPosition({0, 0, 10}); }, 17.5f},
        {"the old one moved: nothing to see", [&] { cart.SetPosition({0, 0, 30}); }, 17.5f},
        {"its layer left the mask", [&] { board.SetLayer(3); }, -1.0f},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_NEAR(hitZ(1u << 2), step.z, 1e-3f) << step.what;
        s.host.Run(1);
        EXPECT_NEAR(hitZ(1u << 2), step.z, 1e-3f) << step.what << ", a frame later";
    }
}

}  // namespace
