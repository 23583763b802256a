/*
 * Checks that equal texts share one stored string, counted by the table for as long as some
 * SharedString holds it. The first test drops holders one by one, and the second sees the same
 * sharing through the names and tags of game objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StringTable.h"
#include "support/TestHost.h"

namespace {

TEST(StringTable, OneTextIsKeptOnceAndGoesWithItsLastHolder) {
    engine::StringTable table;
    // Held by pointer so that this holder can be destroyed in mid-test.
    auto a = std::make_unique<engine::SharedString>(table.Intern("Blades"));
    engine::SharedString b = table.Intern(std::string("Blades"));
    engine::SharedString other = table.Intern("Trunk");
    EXPECT_EQ(&a->Text(), &b.Text()) << "one string for both";
    EXPECT_EQ(b.Text(), "Blades");
    EXPECT_EQ(table.Count(), 2u);

    engine::SharedString copy = b;
    a.reset();
    // Assigning over b gives up its hold on Blades, which leaves copy as the last one.
    b = other;
    EXPECT_EQ(copy.Text(), "Blades");
    EXPECT_EQ(table.Count(), 2u);
    copy = engine::SharedString();
    EXPECT_EQ(table.Count(), 1u) << "the last holder took Blades along";
    EXPECT_EQ(table.Intern("Blades").Text(), "Blades") << "and it can come back";

    EXPECT_EQ(table.Intern("").Text(), "");
    EXPECT_EQ(engine::SharedString().Text(), "");
    EXPECT_EQ(table.Count(), 1u) << "an empty text needs no entry";
}

TEST(StringTable, NamesAndTagsOfManyObjectsAreShared) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    const std::size_t before = host->GetStrings().Count();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(&host->CreateObject(i % 2 ? "Odd" : "Even"));
        objects.back()->SetTag(i % 3 ? "Plant" : "Untagged");
    }
    // The loop uses four texts, Odd, Even, Plant and Untagged, yet adds three entries to those
    // present after loading.
    EXPECT_EQ(host->GetStrings().Count(), before + 3);
    EXPECT_EQ(&objects[1]->Name(), &objects[3]->Name());
    EXPECT_TRUE(objects[1]->CompareTag("Plant"));
    EXPECT_EQ(objects[0]->Tag(), "Untagged");

    objects[1]->SetName("Renamed");
    EXPECT_EQ(host->Find("Renamed"), objects[1]);
    // With objects[1] renamed, the next object called Odd is objects[3].
    EXPECT_EQ(host->Find("Odd"), objects[3]);
    for (engine::GameObject* o : objects) host->Destroy(*o);
    host.Run(1);
    EXPECT_EQ(host->GetStrings().Count(), before) << "texts of gone objects go";
}

}  // namespace
