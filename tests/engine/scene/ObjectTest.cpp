#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The host's callbacks from objects and the pool are not game code's to call: one from
// outside would skip the bookkeeping around it (creation steps twice, a stale name index).
template <class H>
concept ReachesHostInternals = requires(H& h, engine::GameObject& o) { h.Spawn(o); } ||
                               requires(H& h, engine::GameObject& o) { h.ActivationChanged(o); } ||
                               requires(H& h, engine::GameObject& o) { h.NameChanged(o, std::string()); } ||
                               requires(H& h, engine::Component& c) { h.ComponentAdded(c); } ||
                               requires(H& h) { h.NextSerial(); };
static_assert(!ReachesHostInternals<engine::Host>);

TEST(Objects, HandleToADestroyedObjectIsGoneAfterTheEndOfTheFrame) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    auto& parent = host->CreateObject("Parent");
    auto& child = host->CreateObject("Child", &parent);
    auto& probe = child.AddComponent<test::Probe>();
    const engine::ObjectRef parentRef = parent.Ref(), childRef = child.Ref();
    const engine::ComponentRef<test::Probe> probeRef = engine::RefTo(probe);

    host->Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(parentRef->IsDestroyRequested());
    host.Run(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_THROW((void)parentRef->Name(), engine::Error);

    // A new object in the same slot does not revive the old handle.
    auto& again = host->CreateObject("Again");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(again.Ref());
    EXPECT_TRUE(host->GetRootObjects().size() == 1 && host->GetRootObjects()[0] == again.Ref());
}

TEST(Objects, FindByNameAndFirstComponentOfAType) {
    test::TestHost host;
    host.WriteAsset("scenes/Two.json", R"({"objects": [
      {"name": "Systems", "active": false, "components": [{"type": "Probe", "fields": {"label": "hidden"}}]},
      {"name": "Systems", "components": [{"type": "Quiet"}, {"type": "Probe", "fields": {"label": "shown"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Two"));
    ASSERT_NE(host->Find("Systems"), nullptr);
    EXPECT_EQ(host->Find("Systems"), host->GetRootObjects()[1].Get());
    EXPECT_EQ(host->Find("systems"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(host->FindComponent<test::Probe>()->label, "shown");
    EXPECT_NE(host->FindComponent<engine::Component>(), nullptr);
    host->Find("Systems")->SetName("Renamed");
    EXPECT_EQ(host->Find("Systems"), nullptr);
    EXPECT_NE(host->Find("Renamed"), nullptr);
}

// The index keeps its entry for a name with the name's shared text, which may outlive every
// object of that name (a template's prototype keeps it too): the entry must not.
TEST(Objects, ANameWhoseObjectsAllWentIsFoundAgainWhenItComesBack) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    const engine::SharedString kept = host->GetStrings().Intern("Twin");
    for (int round = 0; round < 3; ++round) {
        engine::GameObject& a = host->CreateObject("Twin");
        engine::GameObject& b = host->CreateObject("Twin");
        EXPECT_EQ(host->Find("Twin"), &a) << "round " << round;
        if (round == 1) {
            ASSERT_TRUE(host->LoadScene("Empty"));  // the objects and the index go with the scene
        } else {
            host->Destroy(a);
            host->Destroy(b);
        }
        host.Run(1);
        EXPECT_EQ(host->Find("Twin"), nullptr) << "round " << round;
    }
    engine::GameObject& last = host->CreateObject("Twin");
    EXPECT_EQ(host->Find("Twin"), &last);
}

TEST(Transform, WorldPlacementThroughParents) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    auto& root = host->CreateObject("Root");
    root.SetPosition({10, 0, 0});
    root.SetRotation(engine::EulerDegrees({0, 90, 0}));  // +z turns to +x
    root.SetLocalScale({2, 2, 2});
    auto& child = host->CreateObject("Child", &root);
    child.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));

    child.SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child.Position(), {0, 5, 0}));
    child.SetParent(nullptr);  // keeps its world placement
    EXPECT_TRUE(Near(child.Position(), {0, 5, 0}));
    EXPECT_TRUE(Near(child.LocalScale(), {2, 2, 2}));

    child.Translate({0, 0, 1});  // along its own forward, now +x
    EXPECT_TRUE(Near(child.Position(), {1, 5, 0}));
    EXPECT_THROW(root.SetParent(&root), engine::Error);
}

TEST(Transform, LookAtKeepsUprightAndFromToTurnsOneDirectionOntoAnother) {
    struct Case {
        glm::vec3 from, to;
    };
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}}, Case{{0, 0, 1}, {0, 0, -1}}, Case{{1, 2, 3}, {-3, 1, 0.5f}},
                          Case{{0, 1, 0}, {0, 1, 0}}}) {
        const glm::quat q = engine::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * glm::normalize(c.from), glm::normalize(c.to)));
    }
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    auto& o = host->CreateObject("Eye");
    o.LookAt({3, 4, 0});
    EXPECT_TRUE(Near(o.Forward(), glm::normalize(glm::vec3(3, 4, 0))));
    EXPECT_NEAR(o.Right().y, 0, 1e-5) << "no roll: right stays level";
    EXPECT_GT(o.Up().y, 0);
    o.LookAt({0, 10, 0});  // straight up: still a valid rotation
    EXPECT_TRUE(Near(o.Forward(), {0, 1, 0}));
}

}  // namespace

namespace {

// Handles name their pool by number; a handle kept past its host's end must not find a later
// host's object in the same slot.
TEST(Objects, HandleOutlivingItsHostFindsNothing) {
    engine::ObjectRef kept;
    {
        test::TestHost first;
        kept = first->CreateObject("First").Ref();
        ASSERT_TRUE(kept);
    }
    test::TestHost second;
    engine::GameObject& other = second->CreateObject("Second");
    EXPECT_FALSE(kept);
    EXPECT_NE(kept, other.Ref());
    static_assert(sizeof(engine::ObjectRef) == 8 && sizeof(engine::ComponentRef<test::Probe>) == 12);
}

}  // namespace
