/*
 * Checks searches by name that also find inactive objects, across a whole scene or below one
 * object. The walk goes depth first, parents before children, and the first match wins; the scene
 * holds two objects of the same name, told apart by their tags, to pin that order down.
 */
#include <gtest/gtest.h>

#include "game/scene/MyUtils.h"
#include "support/TestHost.h"

namespace {

using Sim::MyUtils;

// Two roots; "Target" lies deep under the first root (under an inactive branch) and
// directly under the second.
const char* kScene = R"({"objects": [
  {"name": "First", "children": [
    {"name": "Branch", "active": false, "children": [
      {"name": "Twig", "children": [{"name": "Target", "tag": "deep"}]}]},
    {"name": "Leaf", "tag": "sibling"}]},
  {"name": "Second", "children": [{"name": "Target", "tag": "shallow"}, {"name": "Sleeper", "active": false}]}
]})";

struct Fixture {
    test::TestHost host;
    Fixture() {
        host.WriteAsset("scenes/S.json", kScene);
        host->LoadScene("S");
    }
};

TEST(MyUtils, SearchesThePreOrderWalkIncludingInactiveObjects) {
    Fixture f;
    const engine::GameObject& first = *f.host->Find("First");
    // The walk runs First, Branch, Twig, Target, Leaf, Second. A search level by level would meet
    // the shallow one first.
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, "Target")->Tag(), "deep")
        << "the first root's deep subtree comes before the second root's child";
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, "Sleeper")->Name(), "Sleeper");
    EXPECT_EQ(MyUtils::FindInChildrenIncludingInactive(first, "Twig")->Name(), "Twig");
    EXPECT_EQ(MyUtils::FindInChildrenIncludingInactive(first, "Leaf")->Tag(), "sibling");
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, "Second")->Name(), "Second") << "roots are compared";
    // Twig is not switched off itself; its parent Branch is, and that is enough to hide it here.
    EXPECT_EQ(f.host->Find("Twig"), nullptr) << "the host's own search skips inactive objects";
}

TEST(MyUtils, FindsNothingForOtherCaseTheRootItselfOrNoScene) {
    Fixture f;
    const engine::GameObject& first = *f.host->Find("First");
    // The search below an object leaves that object out, while the search of a whole scene does
    // compare its roots.
    EXPECT_EQ(MyUtils::FindInChildrenIncludingInactive(first, "First"), nullptr) << "root is not compared";
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, "target"), nullptr);
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, ""), nullptr);
    // Comes last for this fixture, since the lookups above need the loaded scene. "First" was
    // there until now, so the null result comes from the shutdown.
    f.host->Shutdown();
    EXPECT_EQ(MyUtils::FindIncludingInactive(*f.host, "First"), nullptr);

    test::TestHost none;
    EXPECT_EQ(MyUtils::FindIncludingInactive(*none, "First"), nullptr) << "no scene loaded";
    none.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    none->LoadScene("Empty");
    EXPECT_EQ(MyUtils::FindIncludingInactive(*none, "First"), nullptr);
}

}  // namespace
