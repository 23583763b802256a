/*
 * Loads item databases from JSON assets through the InventorySystem and checks both the
 * definitions that result and the exact log lines. A test writes its asset into a fresh TestHost
 * first, then asks for the database by name, which reads items/<name>.json and keeps the outcome
 * for later requests. The last test goes one step further and lets scene data name definitions as
 * "database/definition" to fill an ItemCollection. Log checks use TakeLog with exact lists, so an
 * extra line fails a test just as a missing one does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;

constexpr const char* kStone = R"({"kind": "Item", "name": "Stone", "guid": "00000000-0000-4000-8000-000000000001",
                                   "displayName": "Stone", "icon": "icons/stone", "maxStack": 20})";
// Leaves out icon and maxStack on purpose: the first test relies on a missing maxStack meaning 1.
constexpr const char* kWood = R"({"kind": "Item", "name": "Wood", "guid": "00000000-0000-4000-8000-000000000002",
                                  "displayName": "Wood"})";

// Collects the names in the order the database gives them, so that a test can compare the order as
// well as the content.
std::vector<std::string> Names(const platform::ItemDatabase& db) {
    std::vector<std::string> names;
    for (const auto* d : db.Definitions()) names.push_back(d->Name());
    return names;
}

TEST(ItemDatabase, LoadsInAuthoredOrderAndFindsByGuid) {
    test::TestHost host;
    // Wood is written first although its GUID and its name both sort after Stone's. A database
    // that sorted its entries would therefore fail the order check below.
    host.WriteAsset("items/Small.json", std::string(R"({"definitions": [)") + kWood + "," + kStone + "]}");
    auto& inventory = *host->FindSystem<platform::InventorySystem>();
    const platform::ItemDatabase* db = inventory.Database("Small");
    ASSERT_TRUE(db);
    EXPECT_THAT(Names(*db), ElementsAre("Wood", "Stone"));
    const auto* stone = db->Find(*platform::Guid::Parse("00000000-0000-4000-8000-000000000001"));
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->DisplayName(), "Stone");
    EXPECT_EQ(stone->Icon(), "icons/stone");
    EXPECT_EQ(stone->MaxStack(), 20);
    EXPECT_EQ(db->FindByName("Wood")->MaxStack(), 1);
    // Comparing pointers proves that the second request gives the same database, so definition
    // pointers taken earlier, such as stone, still belong to it.
    EXPECT_EQ(inventory.Database("Small"), db) << "loaded once";
    EXPECT_EQ(inventory.Definition("Small/Stone"), stone);
    EXPECT_TRUE(host.TakeLog().empty());
}

// Each malformed entry is left out with one line naming the file, the entry and the key.
TEST(ItemDatabase, MalformedEntriesAreLeftOutWithOneLineEach) {
    struct Case {
        const char* entry;
        const char* line;
        bool loads;
    };
    // The GUID ending in aa clashes with neither Stone nor Wood, so those entries have just the
    // one fault under test. The unknown key is the only case with loads set: it is reported, but
    // the entry stays. A line quotes the entry's name in some cases and gives the index alone in
    // others, for example when the name is missing or the entry is not an object.
    const Case cases[] = {
        {R"({"kind": "Item", "name": "A"})", R"(items/Bad.json: definitions[1] "A": guid: "" is not a GUID (8-4-4-4-12 hexadecimal digits))", false},
        {R"({"kind": "Item", "guid": "00000000-0000-4000-8000-0000000000aa"})", "items/Bad.json: definitions[1]: name: every definition needs a name", false},
        {R"({"kind": "Item", "name": "A", "guid": "00000000-0000-4000-8000-000000000001"})",
         R"(items/Bad.json: definitions[1] "A": guid: 00000000-0000-4000-8000-000000000001 is already used by "Stone")", false},
        {R"({"kind": "Item", "name": "Stone", "guid": "00000000-0000-4000-8000-0000000000aa"})",
         R"(items/Bad.json: definitions[1] "Stone": name: "Stone" is already used)", false},
        {R"({"kind": "Gem", "name": "A", "guid": "00000000-0000-4000-8000-0000000000aa"})",
         R"(items/Bad.json: definitions[1] "A": kind: no definition kind "Gem")", false},
        {R"({"kind": "Item", "name": "A", "guid": "00000000-0000-4000-8000-0000000000aa", "maxStack": 0})",
         R"(items/Bad.json: definitions[1] "A": maxStack: expected a whole number from 1 to 1000000)", false},
        {R"({"kind": "Item", "name": "A", "guid": "00000000-0000-4000-8000-0000000000aa", "displayName": 3})",
         "items/Bad.json: definitions[1]: displayName: expected a text, got a whole number", false},
        {R"({"kind": "Item", "name": "A", "guid": "00000000-0000-4000-8000-0000000000aa", "dispalyName": "A"})",
         R"(items/Bad.json: definitions[1] "A": unknown key "dispalyName")", true},
        {"[1]", "items/Bad.json: definitions[1]: expected an object, got an array", false},
    };
    for (const Case& c : cases) {
        // A new host for each case is needed because a database is loaded once per name, and "Bad"
        // would otherwise keep the content of the first case.
        test::TestHost host;
        // The faulty entry sits between two good ones, hence definitions[1] in the messages. Wood
        // coming after it shows that loading goes on past the fault: 2 definitions remain, or 3
        // when the entry itself loads.
        host.WriteAsset("items/Bad.json", std::string(R"({"definitions": [)") + kStone + "," + c.entry + "," + kWood + "]}");
        const platform::ItemDatabase* db = host->FindSystem<platform::InventorySystem>()->Database("Bad");
        ASSERT_TRUE(db) << c.entry;
        EXPECT_THAT(host.TakeLog(), ElementsAre(c.line)) << c.entry;
        EXPECT_EQ(db->Definitions().size(), c.loads ? 3u : 2u) << c.entry;
    }
}

TEST(ItemDatabase, MissingOrBrokenFilesAndBadNamesGiveOneLineAndNoDatabase) {
    test::TestHost host;
    host.WriteAsset("items/Broken.json", R"({"definitions": {}})");
    auto& inventory = *host->FindSystem<platform::InventorySystem>();
    EXPECT_FALSE(inventory.Database("Nothing"));
    EXPECT_FALSE(inventory.Database("Broken"));
    // As a path this would lead back to items/Broken.json, but the name is refused before it is
    // used as one, as its different log line shows.
    EXPECT_FALSE(inventory.Database("../items/Broken"));
    EXPECT_FALSE(inventory.Database("Nothing")) << "asked again: no second line";
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(no item database "Nothing" (items/Nothing.json))",
                                            R"(items/Broken.json: not an item database (a JSON object with a "definitions" array))",
                                            R"(Items: "../items/Broken" is not an item database name)"));
}

TEST(ItemDatabase, SceneDataNamesDefinitionsForStartingItems) {
    test::TestHost host;
    host.WriteAsset("items/Small.json", std::string(R"({"definitions": [)") + kStone + "," + kWood + "]}");
    // With a limit of 20, the 25 stones split into 20 and 5 over slots 0 and 1, which leaves slot
    // 2 for the wood.
    host.WriteAsset("scenes/Bag.json", R"({"objects": [{"name": "Bag", "components": [{"type": "ItemCollection",
        "fields": {"slotCount": 3, "startItems": ["Small/Stone", "Small/Wood"], "startAmounts": [25, 1]}}]}]})");
    ASSERT_TRUE(host->LoadScene("Bag"));
    auto* bag = host->Find("Bag")->GetComponent<platform::ItemCollection>();
    EXPECT_TRUE(host.TakeLog().empty());
    EXPECT_EQ(bag->AmountAt(0), 20);
    EXPECT_EQ(bag->AmountAt(1), 5);
    EXPECT_EQ(bag->ItemAt(2)->Definition()->Name(), "Wood");
    EXPECT_NE(bag->ItemAt(0)->ID(), bag->ItemAt(1)->ID()) << "the overflow stack is an instance of its own";

    // The first two components have a slotCount outside the range and are brought to its nearer
    // end, 0 or 10000. The third has one slot for two pieces of wood that do not stack; with no
    // startAmounts given, each counts as 1, so the second finds no room.
    host.WriteAsset("scenes/Odd.json", R"({"objects": [{"name": "Odd", "components": [
        {"type": "ItemCollection", "fields": {"slotCount": -2}},
        {"type": "ItemCollection", "fields": {"slotCount": 2000000000}},
        {"type": "ItemCollection", "fields": {"slotCount": 1, "startItems": ["Small/Wood", "Small/Wood"]}}]}]})");
    host->LoadScene("Odd");
    // A scene is already running here, so the change to "Odd" takes place at the end of this frame
    // and its lines appear only then.
    host.Run(1);
    EXPECT_THAT(host.TakeLog(), ElementsAre("Odd: Odd/ItemCollection: slotCount -2 is outside 0 to 10000; 0 slots",
                                            "Odd: Odd/ItemCollection: slotCount 2000000000 is outside 0 to 10000; 10000 slots",
                                            R"(Odd: Odd/ItemCollection: no room for 1 "Wood")"));
}

}  // namespace
