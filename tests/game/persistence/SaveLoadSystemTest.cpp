/*
 * Exercises saving and loading of the farm's bags and the character's position through real files.
 * A test starts the scene, settles the loads and changes the bags, or writes a file by hand first,
 * then compares bags, position, files and log. Loads are asked for in the scene's first frames and
 * delivered after Settle, so the checks come after it. A loaded inventory is laid over the bags
 * the scene sets up and does not clear them first, which is why the scene's stone and axe turn up
 * in expected contents.
 */
#include <algorithm>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "game/persistence/SaveLoadSystem.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Fixture = test::PersistenceFixture;

class SaveLoadSystemTest : public ::testing::Test, public Fixture {
protected:
    int SaveAllLines(const std::vector<std::string>& log) { return int(std::count(log.begin(), log.end(), "Save all")); }
    engine::Json Record(const char* guid, int amount, int slot, int collection) {
        return {{"Id", guid}, {"Amount", amount}, {"Slot", slot}, {"CollectionIndex", collection}};
    }
};

TEST_F(SaveLoadSystemTest, FirstRunWithoutFilesLogsTwoErrorsAndKeepsTheScenesSetUp) {
    Start();
    Settle();
    const auto log = host.TakeLog();
    EXPECT_THAT(log, ElementsAre(HasSubstr("Load \"Save.json\": nothing saved"), HasSubstr("Load \"Player.json\": nothing saved")));
    EXPECT_EQ(Character().Position(), kStartPosition);
    EXPECT_THAT(Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "-"));
    host.Run(10);
    EXPECT_THAT(host.TakeLog(), IsEmpty()) << "play goes on";
}

TEST_F(SaveLoadSystemTest, F1SavesBothFilesAndTheNextStartPutsEverythingBack) {
    Start();
    Settle();
    host.TakeLog();
    Bag(0).Set(0, Item(kStone), 1);
    Bag(0).Set(1, nullptr, 0);
    Bag(0).Set(3, Item(kAxe), 1);
    Bag(1).Set(0, Item(kSeed), 3);
    Bag(1).Set(2, Item(kSeed), 5);
    Character().SetPosition({7.5f, 1, -2.25f});
    PressF1();
    EXPECT_EQ(SaveAllLines(host.TakeLog()), 1);
    // Records run bag by bag and slot by slot, and empty slots give none: the axe now in slot 3 is
    // written with slot 3, and nothing is written about slot 1.
    EXPECT_EQ(ReadSave("Save.json"), engine::Json::array({Record(kStone, 1, 0, 0), Record(kAxe, 1, 3, 0),
                                                           Record(kSeed, 3, 0, 1), Record(kSeed, 5, 2, 1)}));

    Start();  // the scene anew: the stone and the axe of its set-up in slots 0 and 1
    Settle();
    EXPECT_THAT(host.TakeLog(), IsEmpty());
    EXPECT_EQ(Character().Position(), glm::vec3(7.5f, 1, -2.25f));
    // Bag 0 ends with two axes: the saved one goes to slot 3, while the scene's own stays in slot
    // 1, because an emptied slot leaves no record that could clear it.
    EXPECT_THAT(Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "Axe x1")) << "slots no record names keep the scene's";
    EXPECT_THAT(Contents(1), ElementsAre("Seed x3", "-", "Seed x5"));
    const auto* first = Bag(1).ItemAt(0);
    const auto* second = Bag(1).ItemAt(2);
    EXPECT_NE(first, second) << "one new instance per record";
    EXPECT_EQ(first->ID(), Definition(kSeed).ID());
    EXPECT_EQ(second->ID(), Definition(kSeed).ID());
}

TEST_F(SaveLoadSystemTest, AnEmptyInventorySavesAnEmptyListWhichChangesNothing) {
    Start();
    Settle();
    Bag(0).Set(0, nullptr, 0);
    Bag(0).Set(1, nullptr, 0);
    PressF1();
    EXPECT_EQ(ReadSave("Save.json"), engine::Json::array());
    Start();
    Settle();
    EXPECT_THAT(Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "-"));
}

TEST_F(SaveLoadSystemTest, TheFileHoldsTheInventoryAtTheMomentOfTheCall) {
    Start();
    Settle();
    auto& system = *host->Find("Systems")->GetComponent<Sim::SaveLoadSystem>();
    // Called directly and not through F1, since PressF1 also settles and would leave no moment
    // between the call and the changes below. The records must be taken from the bags inside the
    // call, so neither the nine seeds nor the removal of the stone may show in the file.
    system.SaveInventory();
    Bag(0).Set(2, Item(kSeed), 9);  // before the worker can have written anything
    Bag(0).Set(0, nullptr, 0);
    Settle();
    EXPECT_EQ(ReadSave("Save.json"), engine::Json::array({Record(kStone, 1, 0, 0), Record(kAxe, 1, 1, 0)}));
}

TEST_F(SaveLoadSystemTest, EachF1WritesOneLineAndSavesBothFilesAgain) {
    Start();
    Settle();
    host.TakeLog();
    for (const glm::vec3 position : {glm::vec3(1, 2, 3), glm::vec3(-4, 0, 8)}) {
        Character().SetPosition(position);
        // The z coordinate doubles as the seed amount, so the two rounds write 3 and 8, and a file
        // left over from the first would be noticed in the second. Positions added here need a
        // positive whole z.
        Bag(1).Set(0, Item(kSeed), int(position.z));
        PressF1();
        EXPECT_EQ(SaveAllLines(host.TakeLog()), 1);
        EXPECT_EQ(ReadSave("Player.json"), engine::Json({{"x", position.x}, {"y", position.y}, {"z", position.z}}));
        EXPECT_EQ(ReadSave("Save.json").back(), Record(kSeed, int(position.z), 0, 1));
    }
    host.Run(5);
    EXPECT_EQ(SaveAllLines(host.TakeLog()), 0) << "only a key press saves";
}

// One position file serves every scene: a position with nothing under it in this scene (saved
// in another) would drop the character without end, so it is not used.
TEST_F(SaveLoadSystemTest, ASavedPositionWithNoGroundUnderItIsNotUsed) {
    const struct {
        glm::vec3 saved;
        bool used;
    } cases[] = {
        {{40, 30, -45}, true},    // high above the ground: the character falls onto it
        {{0, 0, 0}, true},        // on the ground's surface
        {{500, 1, 500}, false},   // beyond the ground's edge
        {{3, -5, 4}, false},      // under the ground
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.saved.x, c.saved.y, c.saved.z}));
        WriteSave("Player.json", engine::Json({{"x", c.saved.x}, {"y", c.saved.y}, {"z", c.saved.z}}).dump());
        // An empty inventory loads without a log line, so whatever is logged comes from the
        // position.
        WriteSave("Save.json", "[]");
        Start();
        Settle();
        const auto log = host.TakeLog();
        EXPECT_EQ(Character().Position(), c.used ? c.saved : kStartPosition);
        if (c.used) EXPECT_THAT(log, IsEmpty());
        else EXPECT_THAT(log, ElementsAre(HasSubstr("Player.json: the saved position (") ));
    }
    EXPECT_EQ(ReadSave("Player.json"), engine::Json({{"x", 3.0f}, {"y", -5.0f}, {"z", 4.0f}})) << "the file is kept";
}

// Inventory files written by hand: what is placed, and the one line each fault gives.
TEST_F(SaveLoadSystemTest, InventoryFilesThatAreNotAllGood) {
    // Well formed, unlike the bad Id in the damaged files below, so it gets as far as the database
    // lookup and costs just its own record.
    const char* unknown = "00000000-0000-4000-8000-0000000000ff";
    struct Case {
        const char* name;
        engine::Json records;
        std::vector<std::string> bag0, bag1;
        const char* line;  // nullptr: nothing logged
    };
    // The group has three entries: 0 and 1 are the bags, 2 names no collection and 3 is outside.
    // Records are placed in file order, and what was placed before the load ends stays: in the
    // second case two seeds reach slot 2 of bag 0, index 3 stops the load, and the four seeds for
    // bag 1 never arrive. The refused placements are two axes in one slot, slot 7 of a bag with
    // four, and an amount of 0; the record after them is still placed.
    const std::vector<Case> cases = {
        {"a definition no longer in the database is skipped",
         {Record(kSeed, 2, 2, 0), Record(unknown, 1, 3, 0), Record(kSeed, 4, 1, 1)},
         {"Stone x1", "Axe x1", "Seed x2", "-"}, {"-", "Seed x4", "-"},
         "Farm: Systems/SaveLoadSystem: Save.json: no definition 00000000-0000-4000-8000-0000000000ff in the item "
         "database \"Items\"; that record is skipped"},
        {"a collection index outside the group ends the load there",
         {Record(kSeed, 2, 2, 0), Record(kSeed, 1, 0, 3), Record(kSeed, 4, 1, 1)},
         {"Stone x1", "Axe x1", "Seed x2", "-"}, {"-", "-", "-"},
         "Farm: Systems/SaveLoadSystem: routine: Save.json: CollectionIndex 3 is outside the item collection group of 3 entries"},
        {"an entry naming no collection ends the load quietly",
         {Record(kSeed, 2, 2, 0), Record(kSeed, 1, 0, 2), Record(kSeed, 4, 1, 1)},
         {"Stone x1", "Axe x1", "Seed x2", "-"}, {"-", "-", "-"}, nullptr},
        {"refused placements leave their slots and the load goes on",
         {Record(kAxe, 2, 2, 0), Record(kSeed, 1, 7, 0), Record(kSeed, 0, 3, 0), Record(kSeed, 4, 1, 1)},
         {"Stone x1", "Axe x1", "-", "-"}, {"-", "Seed x4", "-"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("Save.json", c.records.dump());
        // The origin lies on the ground, so this position is accepted silently and leaves the log
        // to the inventory.
        WriteSave("Player.json", R"({"x": 0, "y": 0, "z": 0})");
        Start();
        Settle();
        EXPECT_THAT(Contents(0), ::testing::ElementsAreArray(c.bag0));
        EXPECT_THAT(Contents(1), ::testing::ElementsAreArray(c.bag1));
        const auto log = host.TakeLog();
        if (c.line) EXPECT_THAT(log, ElementsAre(c.line));
        else EXPECT_THAT(log, IsEmpty());
    }
}

TEST_F(SaveLoadSystemTest, ADamagedFileFailsItsLoadWithOneLineAndStaysUntilTheNextSave) {
    // In turn: text that breaks off, an Id that is no guid, an Amount given as a string, and an
    // object in place of the array. One fault fails the whole file: the first text has a complete
    // record for slot 2 before it breaks off, yet that slot must stay empty.
    const std::string damaged[] = {
        R"([{"Id": ")" + std::string(kSeed) + R"(", "Amount": 2, "Slot": 2, "CollectionIndex": 0}, {"Id": )",  // cut short
        R"([{"Id": "not a guid", "Amount": 2, "Slot": 2, "CollectionIndex": 0}])",
        R"([{"Id": ")" + std::string(kSeed) + R"(", "Amount": "2", "Slot": 2, "CollectionIndex": 0}])",
        R"({"x": 1, "y": 2, "z": 3})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        WriteSave("Save.json", text);
        WriteSave("Player.json", "[1, 2");
        Start();
        Settle();
        const auto log = host.TakeLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_THAT(log[0], HasSubstr("Load \"Save.json\": saves/Save.json is damaged"));
        EXPECT_THAT(log[1], HasSubstr("Load \"Player.json\": saves/Player.json is damaged"));
        EXPECT_THAT(Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "-"));
        EXPECT_EQ(Character().Position(), kStartPosition);
        std::ifstream in(SaveFile("Save.json"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "kept as it was";
    }
    // After the failed loads the bags hold the scene's stone and axe, hence two records.
    PressF1();
    EXPECT_EQ(ReadSave("Save.json").size(), 2u) << "the next save replaces it";
}

}  // namespace
