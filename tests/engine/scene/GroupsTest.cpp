/*
 * Checks the host's groups, which are ordered lists of components that lose their destroyed
 * members at the end of a frame, and the order of roots and components after many destructions.
 * The fixture loads an empty scene and creates one group; the tests fill it through Make and read
 * it back through Labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

// The labels of a group's members in order, emptied places as "-".
std::vector<std::string> Labels(engine::Host& host, engine::GroupId group) {
    std::vector<std::string> out;
    // A null member is an emptied place. The cast is unchecked, so only groups made up of Probes
    // may be passed in.
    for (engine::Component* c : host.GetGroups().Members(group))
        out.push_back(c ? static_cast<test::Probe*>(c)->label : "-");
    return out;
}

struct GroupsTest : ::testing::Test {
    test::TestHost host;
    engine::GroupId group = 0;
    GroupsTest() {
        host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(host->LoadScene("Empty"));
        group = host->GetGroups().Create();
    }
    test::Probe& Make(const std::string& label) {
        auto& p = host->CreateObject(label).AddComponent<test::Probe>();
        p.label = label;
        return p;
    }
};

TEST_F(GroupsTest, KeepsOrderAndDuplicatesAndEmptiesDestroyedMembersAtTheEndOfTheFrame) {
    engine::Groups& groups = host->GetGroups();
    test::Probe &a = Make("A"), &b = Make("B"), &c = Make("C");
    for (test::Probe* p : {&a, &b, &a, &c}) groups.Add(group, *p);
    const engine::GroupId other = groups.Create();
    groups.Add(other, a);

    // A fills two places in this group and one in the other, so one destruction has to empty
    // three.
    host->Destroy(a.Object());
    EXPECT_EQ(Labels(*host, group), (std::vector<std::string>{"A", "B", "A", "C"})) << "until the frame ends";
    host.Run(1);
    EXPECT_EQ(Labels(*host, group), (std::vector<std::string>{"-", "B", "-", "C"}));
    EXPECT_EQ(groups.Count(group), 2u);
    EXPECT_EQ(groups.Count(other), 0u) << "every membership goes";

    EXPECT_FALSE(groups.RemoveFirst(group, a)) << "a member that went is no longer listed";
    groups.Add(group, b);
    EXPECT_TRUE(groups.RemoveFirst(group, b));
    // The second B went to the end, giving -, B, -, C, B; removing the first B empties its place
    // and shifts nothing.
    EXPECT_EQ(Labels(*host, group), (std::vector<std::string>{"-", "-", "-", "C", "B"})) << "the first place goes";
}

// Many destructions squeeze the emptied places out; the order of the rest stays, and a
// released group's former members can still go.
TEST_F(GroupsTest, SqueezingKeepsOrderAndReleasedGroupsLeaveTheirMembers) {
    engine::Groups& groups = host->GetGroups();
    std::vector<test::Probe*> probes;
    for (int i = 0; i < 300; ++i) {
        probes.push_back(&Make(std::to_string(i)));
        groups.Add(group, *probes.back());
    }
    // Two of every three go: 200 of 300, leaving 0, 3, 6 and so on up to 297.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) host->Destroy(probes[std::size_t(i)]->Object());
    host.Run(1);
    std::vector<std::string> expected;
    for (int i = 0; i < 300; i += 3) expected.push_back(std::to_string(i));
    // No "-" is left, unlike in the small group above, where emptied places stayed.
    EXPECT_EQ(Labels(*host, group), expected);

    groups.Release(group);
    // The last 100 go after their group was released, so their destruction must not touch it or
    // leave anything in the group created next.
    for (int i = 0; i < 300; i += 3) host->Destroy(probes[std::size_t(i)]->Object());
    host.Run(1);
    const engine::GroupId again = groups.Create();
    EXPECT_EQ(groups.Count(again), 0u);
}

// Destroying many roots and many components of one type leaves the roots in order and the
// first component of the type findable.
TEST_F(GroupsTest, RootsAndTypeListsStayInOrderThroughManyDestructions) {
    std::vector<test::Probe*> probes;
    for (int i = 0; i < 200; ++i) probes.push_back(&Make(std::to_string(i)));
    for (int i = 0; i < 150; ++i) host->Destroy(probes[std::size_t(i)]->Object());
    host.Run(1);
    const auto& roots = host->GetRootObjects();
    ASSERT_EQ(roots.size(), 50u);
    for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i]->Name(), std::to_string(150 + i));
    ASSERT_NE(host->FindComponent<test::Probe>(), nullptr);
    // 0 to 149 are gone, so the first Probe found must be the oldest one left.
    EXPECT_EQ(host->FindComponent<test::Probe>()->label, "150");
    // Root 150 becomes a child of 151 and leaves the root list, so 151 moves up to the front.
    roots[0]->SetParent(roots[1].Get());
    EXPECT_EQ(host->GetRootObjects().size(), 49u);
    EXPECT_EQ(host->GetRootObjects()[0]->Name(), "151");
}

}  // namespace
