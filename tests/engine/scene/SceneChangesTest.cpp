/*
 * Checks the list of scene changes that subscribed readers poll. Changes to objects add notices, a
 * repeated change to the object noted last is merged into its notice, and each reader takes what
 * is new to it since its own last read. Read returns false when a reader cannot rely on the
 * notices alone and must look at the whole scene: at first, after a scene load, or after falling
 * too far behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using Kind = engine::SceneChanges::Kind;

struct SceneChangesTest : ::testing::Test {
    test::TestHost host;
    SceneChangesTest() {
        host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(host->LoadScene("Empty"));
    }
    engine::SceneChanges& Changes() { return host->GetChanges(); }
    // The notices a reader gets, as (name, kinds); a gone object is "-".
    std::vector<std::pair<std::string, int>> Read(engine::SceneChanges::ReaderId reader, bool expectWhole = true) {
        std::vector<engine::SceneChanges::Notice> notices;
        EXPECT_EQ(Changes().Read(reader, notices), expectWhole);
        std::vector<std::pair<std::string, int>> out;
        for (const auto& n : notices) {
            // Looked up at reading time, so an object destroyed since its notice was made gives
            // null here.
            const engine::GameObject* o = n.object.Get();
            out.emplace_back(o ? o->Name() : "-", n.kinds);
        }
        return out;
    }
};

TEST_F(SceneChangesTest, EveryChangeTheDrawingSideNeedsIsNotedOnceInARow) {
    const auto reader = Changes().Subscribe();
    EXPECT_TRUE(Read(reader, false).empty()) << "a new reader starts by looking at the whole scene";

    engine::GameObject& a = host->CreateObject("A");
    engine::GameObject& b = host->CreateObject("B", &a);
    EXPECT_EQ(Read(reader), (std::vector<std::pair<std::string, int>>{{"A", Kind::kCreated}, {"B", Kind::kCreated}}));

    // Only neighbouring notices merge: A's move and turn become one, B's two changes one, then A's
    // next move starts a new notice because B's came between.
    a.SetLocalPosition({1, 0, 0});
    a.SetLocalRotation(glm::quat(1, 0, 0, 0));
    b.SetActive(false);
    b.AddComponent<test::Probe>();
    a.SetPosition({2, 0, 0});
    b.SetParent(nullptr);
    b.SetActive(true);
    EXPECT_EQ(Read(reader), (std::vector<std::pair<std::string, int>>{
                                {"A", Kind::kMoved},
                                {"B", Kind::kActivation | Kind::kChanged},
                                {"A", Kind::kMoved},
                                {"B", Kind::kMoved | Kind::kActivation},
                            }));

    host->Destroy(a);
    host.Run(1);
    EXPECT_EQ(Read(reader), (std::vector<std::pair<std::string, int>>{{"-", Kind::kDestroyed}}));
    Changes().Unsubscribe(reader);
}

TEST_F(SceneChangesTest, ReadersReadOnTheirOwnAndLoseEverythingWhenTheSceneGoes) {
    const auto first = Changes().Subscribe(), second = Changes().Subscribe();
    Read(first, false);
    Read(second, false);
    engine::GameObject& a = host->CreateObject("A");
    EXPECT_EQ(Read(first).size(), 1u);
    // The first reader has already taken A's creation, so this move needs its own notice or that
    // reader would miss it.
    a.SetLocalScale({2, 2, 2});
    EXPECT_EQ(Read(second), (std::vector<std::pair<std::string, int>>{{"A", Kind::kCreated}, {"A", Kind::kMoved}}))
        << "what the first had read is not merged into for the second";
    EXPECT_EQ(Read(first), (std::vector<std::pair<std::string, int>>{{"A", Kind::kMoved}}));

    ASSERT_TRUE(host->LoadScene("Empty"));
    host.Run(1);
    Read(first, false);
    Read(second, false);
    Changes().Unsubscribe(first);
    Changes().Unsubscribe(second);
    EXPECT_FALSE(Changes().Listening());
}

// Nobody reading, nothing is kept; a reader that stops reading costs at most a bounded list
// and then starts over.
TEST_F(SceneChangesTest, NoticesAreBoundedAndKeptOnlyForReaders) {
    engine::GameObject& a = host->CreateObject("A");
    engine::GameObject& b = host->CreateObject("B");
    const auto reader = Changes().Subscribe();
    Read(reader, false);
    // Alternating between the objects keeps the notices from merging, so the loop makes kMostKept
    // + 1 of them, one more than is kept.
    for (std::size_t i = 0; i <= engine::SceneChanges::kMostKept; ++i) (i % 2 ? a : b).SetLocalPosition({float(i), 0, 0});
    EXPECT_LT(Read(reader, false).size(), 2u);
    Changes().Unsubscribe(reader);
}

}  // namespace
