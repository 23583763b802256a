// The catalogue of bad input: every reader of outside data, fed damaged files. Each case
// gives exactly one log line (matched on a stable part), the game goes on without further
// lines, and what the rule keeps is kept (a damaged save stays for the next save to
// replace; a damaged settings file is moved aside).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/render/ModelLibrary.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/persistence/PersistenceFixture.h"
#include "platform/inventory/InventorySystem.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Puts depth copies of open before inner and as many of close after it: "[", "1", "]" and 3 give
// [[[1]]]. The size is reserved up front because the catalogue asks for 100000 levels; for the
// plain array that is 2 * 100000 + 1 = 200001 characters.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * std::size_t(depth) + inner.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Binary mode keeps the bytes as they are on disk, so a comparison with a case's text is exact. A
// file that cannot be opened reads as an empty string, which no non-empty case text equals.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Picks the branch of the test that runs a case, and with it where the text is written and what
// sets off the reading.
enum class Reader { Scene, Template, Items, PlayerSave, InventorySave, Model, Settings };

// One row of the catalogue. The members are filled in this order by brace lists, so a new one
// belongs at the end with a default, as name has, or each row must change.
struct Case {
    // Also becomes the test's name once its other characters are turned into underscores, so it
    // must stay unique after that change.
    const char* what;
    Reader reader;
    // The whole content of the damaged file, byte for byte. It is empty in the rows where the name
    // asked for is itself the bad input.
    std::string text;
    std::string line;        // a stable part of the one line the case must give
    std::string name = "Bad";  // the scene, template or database asked for
};

// GoogleTest finds this by the argument's type when it prints a parameter. Without it a failure
// would show the raw bytes of the struct instead of the case's short description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// A well-formed GUID for rows whose flaw lies elsewhere: with a good "Id", the row that has "1" as
// its "Amount" can be refused for the amount alone.
const std::string kStone = test::PersistenceFixture::kStone;

// The files are written as raw text because many of them, such as cut-off objects, a bare NaN or
// 1e400, could not be produced by writing out a JSON value. Each row carries one flaw, so that the
// one expected line can be traced to it.
std::vector<Case> Catalogue() {
    // Past the limit of 64 objects but still readable as JSON: 100 pairs of object and array plus
    // the leaf make 201 levels, 203 inside a scene's own object and array, below the 256 levels
    // that the save and model rows name. So the reader of children has to stop it, not the parser.
    const std::string deepChildren = Nested(R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}", 100);
    // The same shape at 100000 objects. Here the expected line is the one for a file that is no
    // JSON object at all, so the text must be turned away as a whole before its children are
    // looked at.
    const std::string endlessChildren = Nested(R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}", 100000);
    // Serves both as a field's value inside otherwise good text and, in the two save files, as the
    // whole content.
    const std::string deepArray = Nested("[", "1", "]", 100000);
    // Where an expected line ends in a colon or an open bracket, the wording after it is left
    // free. The oversized model is 5 MiB of spaces before "{}", which is valid JSON, so its size
    // alone can be the reason to refuse it. The last settings row gives its length of 10 because a
    // plain literal would end at its first zero byte.
    return {
        // scenes
        {"scene cut short", Reader::Scene, R"({"objects": [{"name": "A", "posit)", "scenes/Bad.json: not a JSON object; the scene is empty"},
        {"scene of the wrong type", Reader::Scene, R"({"objects": {"name": "A"}})", R"(scenes/Bad.json: "objects" must be an array; the scene is empty)"},
        {"scene layer a huge number", Reader::Scene, R"({"objects": [{"name": "A", "layer": 1e400}]})", "scenes/Bad.json: a number is out of range: 1e400; the scene is empty"},
        {"scene layer beyond an int", Reader::Scene, R"({"objects": [{"name": "A", "layer": 99999999999999999999}]})", R"(scenes/Bad.json: object "A": layer: )"},
        {"scene position NaN text", Reader::Scene, R"({"objects": [{"name": "A", "position": ["NaN", 0, 0]}]})", R"(scenes/Bad.json: object "A": position: )"},
        {"scene position bare NaN", Reader::Scene, R"({"objects": [{"name": "A", "position": [NaN, 0, 0]}]})", "scenes/Bad.json: not a JSON object; the scene is empty"},
        {"scene position beyond a float", Reader::Scene, R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", R"(scenes/Bad.json: object "A": position: )"},
        {"scene children nested deeply", Reader::Scene, R"({"objects": [)" + deepChildren + "]}", "children: nested deeper than 64 objects; left out"},
        {"scene children nested endlessly", Reader::Scene, R"({"objects": [)" + endlessChildren + "]}", "scenes/Bad.json: not a JSON object; the scene is empty"},
        {"scene field nested deeply", Reader::Scene, R"({"objects": [{"name": "A", "position": )" + deepArray + "}]}", "scenes/Bad.json: not a JSON object; the scene is empty"},
        {"scene name with a path", Reader::Scene, "", R"(Scene "../scenes/Bad" is not a scene of the game)", "../scenes/Bad"},
        {"scene name absolute", Reader::Scene, "", R"(Scene "/etc/passwd" is not a scene of the game)", "/etc/passwd"},
        {"template name with a path", Reader::Scene, R"({"objects": [{"name": "A", "template": "../scenes/Bad"}]})", R"(scenes/Bad.json: object "A": )"},
        {"unknown component type", Reader::Scene, R"({"objects": [{"name": "A", "components": [{"type": "../Nothing"}]}]})", R"(scenes/Bad.json: object "A": unknown component type "../Nothing")"},
        // templates
        {"template cut short", Reader::Template, R"({"name": "T", "chil)", "templates/Bad.json"},
        {"template of the wrong type", Reader::Template, R"([{"name": "T"}])", "templates/Bad.json"},
        {"template children nested deeply", Reader::Template, deepChildren, "children: nested deeper than 64 objects; left out"},
        {"template children nested endlessly", Reader::Template, endlessChildren, "templates/Bad.json is not a JSON object"},
        {"template scale a huge number", Reader::Template, R"({"name": "T", "scale": [1, -1e400, 1]})", "templates/Bad.json: a number is out of range: -1e400"},
        {"template harvest names a missing item", Reader::Template,
         R"({"name": "T", "components": [{"type": "Harvest", "fields": {"items": ["Items/Nothing"]}}]})", "Items/Nothing"},
        {"template tree leaves a missing item", Reader::Template,
         R"({"name": "T", "components": [{"type": "Tree", "fields": {"wood": "Items/Nothing"}}]})", "Items/Nothing"},
        // item databases
        {"items seed builds a missing template", Reader::Items,
         R"({"buildings": {"Patch": {"type": "Seedlings", "model": "plants/Nothing", "size": [1, 1]}}, "definitions": [{"kind": "SimItemDefinition", "name": "Seed", "guid": ")" + kStone + R"(", "buildingComponent": "Patch", "canBuild": true}]})",
         R"(items/Bad.json: buildings "Patch": model: )"},
        {"items recipe names a missing item", Reader::Items,
         R"({"recipes": {"Axe": {"craftItems": ["Nothing"], "itemsCount": [1]}}, "definitions": [{"kind": "SimItemDefinition", "name": "Axe", "guid": ")" + kStone + R"(", "craftComponent": "Axe"}]})",
         R"(items/Bad.json: recipes "Axe": craftItems: no SimItemDefinition "Nothing")"},
        {"items tool names a missing tool", Reader::Items,
         R"({"definitions": [{"kind": "SimItemDefinition", "name": "Axe", "guid": ")" + kStone + R"(", "canEquip": true, "equippedComponent": "Nothing"}]})",
         R"(no tools entry "Nothing")"},
        {"items cut short", Reader::Items, R"({"definitions": [{"kind": "Item", "na)", "items/Bad.json: not an item database"},
        {"items of the wrong type", Reader::Items, R"({"definitions": {"kind": "Item"}})", "items/Bad.json: not an item database"},
        {"items maxStack huge", Reader::Items, R"({"definitions": [{"kind": "Item", "name": "A", "guid": ")" + kStone + R"(", "maxStack": 1e400}]})", "items/Bad.json: not an item database"},
        {"items maxStack beyond an int", Reader::Items, R"({"definitions": [{"kind": "Item", "name": "A", "guid": ")" + kStone + R"(", "maxStack": 18446744073709551616}]})", R"(items/Bad.json: definitions[0] "A": maxStack: )"},
        {"items guid malformed", Reader::Items, R"({"definitions": [{"kind": "Item", "name": "A", "guid": "0000-../../etc"}]})", R"(items/Bad.json: definitions[0] "A": guid: )"},
        {"items nested deeply", Reader::Items, R"({"definitions": [{"kind": "Item", "name": "A", "guid": ")" + kStone + R"(", "icon": )" + deepArray + "}]}", "items/Bad.json: not an item database"},
        {"items database name with a path", Reader::Items, "", R"(Items: "../scenes/Bad" is not an item database name)", "../scenes/Bad"},
        // Player.json
        {"player cut short", Reader::PlayerSave, R"({"x": 1, "y")", R"(saves/Player.json is damaged (parse error)"},
        {"player wrong types", Reader::PlayerSave, R"({"x": "1", "y": 2, "z": 3})", R"(saves/Player.json is damaged ("x" must be a number))"},
        {"player huge number", Reader::PlayerSave, R"({"x": 1e400, "y": 2, "z": 3})", R"(saves/Player.json is damaged (a number is out of range: 1e400))"},
        {"player beyond a float", Reader::PlayerSave, R"({"x": 1e300, "y": 2, "z": 3})", R"(saves/Player.json is damaged ("x" is out of range))"},
        {"player NaN text", Reader::PlayerSave, R"({"x": NaN, "y": 2, "z": 3})", R"(saves/Player.json is damaged (parse error)"},
        {"player nested deeply", Reader::PlayerSave, deepArray, R"(saves/Player.json is damaged (nested deeper than 256 levels)"},
        // Save.json
        {"inventory cut short", Reader::InventorySave, R"([{"Id": ")" + kStone + R"(", "Amo)", R"(saves/Save.json is damaged (parse error)"},
        {"inventory wrong types", Reader::InventorySave, R"([{"Id": ")" + kStone + R"(", "Amount": "1", "Slot": 0, "CollectionIndex": 0}])", R"(saves/Save.json is damaged ("Amount" must be a whole number))"},
        {"inventory huge numbers", Reader::InventorySave, R"([{"Id": ")" + kStone + R"(", "Amount": 1e400, "Slot": 0, "CollectionIndex": 0}])", R"(saves/Save.json is damaged (a number is out of range: 1e400))"},
        {"inventory slot beyond an int", Reader::InventorySave, R"([{"Id": ")" + kStone + R"(", "Amount": 1, "Slot": 4294967296, "CollectionIndex": 0}])", R"(saves/Save.json is damaged ("Slot" is out of range))"},
        {"inventory collection far away", Reader::InventorySave, R"([{"Id": ")" + kStone + R"(", "Amount": 1, "Slot": 0, "CollectionIndex": 2147483647}])", "Save.json: CollectionIndex 2147483647 is outside"},
        {"inventory unknown GUID", Reader::InventorySave, R"([{"Id": "00000000-0000-4000-8000-0000000000ff", "Amount": 1, "Slot": 0, "CollectionIndex": 0}])", "Save.json: no definition 00000000-0000-4000-8000-0000000000ff"},
        {"inventory GUID malformed", Reader::InventorySave, R"([{"Id": "not-a-guid", "Amount": 1, "Slot": 0, "CollectionIndex": 0}])", R"(saves/Save.json is damaged ("Id" is not a GUID: "not-a-guid"))"},
        {"inventory nested deeply", Reader::InventorySave, deepArray, R"(saves/Save.json is damaged (nested deeper than 256 levels)"},
        // models (read by the frontend when it first draws one)
        {"model absurdly large", Reader::Model, std::string(5u << 20, ' ') + "{}", "models/Bad.json: larger than 4 MiB"},
        {"model cut short", Reader::Model, R"({"parts": [{"mesh": "Cu)", "models/Bad.json: not valid JSON ("},
        {"model nested deeply", Reader::Model, R"({"parts": [{"mesh": "Cube", "scale": )" + deepArray + "}]}", "models/Bad.json: not valid JSON (nested deeper than 256 levels"},
        {"model huge number", Reader::Model, R"({"parts": [{"mesh": "Cube", "scale": [1e400, 1, 1]}]})", "models/Bad.json: not valid JSON (a number is out of range: 1e400)"},
        {"model beyond a float", Reader::Model, R"({"parts": [{"mesh": "Cube", "scale": [1e300, 1, 1]}]})", "models/Bad.json: parts[0]: scale: expected 3 numbers"},
        // settings
        {"settings cut short", Reader::Settings, "homestead-settings 1\nvolume\t3\n", "is damaged (the file ends before its closing line)"},
        {"settings wrong type", Reader::Settings, "homestead-settings 1\nvolume\tloud\nend 1\n", "is damaged (line 2: not a key and a whole number)"},
        {"settings huge number", Reader::Settings, "homestead-settings 1\nvolume\t99999999999999999999\nend 1\n", "is damaged (line 2: not a key and a whole number)"},
        {"settings NaN", Reader::Settings, "homestead-settings 1\nvolume\tNaN\nend 1\n", "is damaged (line 2: not a key and a whole number)"},
        {"settings count huge", Reader::Settings, "homestead-settings 1\nvolume\t3\nend 99999999999999999999999\n", "is damaged (line 3: the closing count does not match)"},
        {"settings not ours", Reader::Settings, std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is damaged (line 1: not a settings file)"},
    };
}

// Runs one case on a fresh host and returns its log; the host then plays on for a while.
class BadInputTest : public ::testing::TestWithParam<Case> {};

// Call it after the log has been taken: what it returns is then what the 30 further frames added,
// so a complaint repeated on later frames shows up here.
std::vector<std::string> PlayOn(test::TestHost& host) {
    host.Run(30);
    return host.TakeLog();
}

// Each branch puts the text where its reader looks, sets off the reading and then checks the log.
// ElementsAre with one matcher asks for exactly one line, so silence fails as much as a second
// complaint does.
TEST_P(BadInputTest, GivesOneLineAndTheGameGoesOn) {
    const Case& c = GetParam();
    // There is no default branch: a new Reader value needs a case of its own here, or its rows
    // would pass without checking anything.
    switch (c.reader) {
        case Reader::Scene: {
            test::TestHost host;
            // A good scene runs first, so the bad one is loaded over a game already in play. The
            // log is not taken in between, so a line from the good scene would break the count
            // too.
            host.WriteAsset("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
            ASSERT_TRUE(host->LoadScene("Good"));
            host.Run(1);
            // For the name "../scenes/Bad" this is the file a followed path would reach. It is
            // empty then, and reading it would give a different line from the expected refusal of
            // the name.
            host.WriteAsset("scenes/Bad.json", c.text);
            // The result is left unchecked because the rows differ: some expect an empty scene,
            // others just one object or part of it to be complained about.
            host->LoadScene(c.name);
            host.Run(2);
            EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr(c.line)));
            EXPECT_THAT(PlayOn(host), IsEmpty());
            break;
        }
        case Reader::Template: {
            test::TestHost host;
            host.WriteAsset("templates/Bad.json", c.text);
            host.WriteAsset("items/Items.json", R"({"definitions": []})");  // where templates find items
            // Keeper has no template and stands beside the object that uses the bad one. The load
            // must still succeed and Keeper must be found afterwards, so one broken template may
            // not take the scene with it.
            host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Keeper"}, {"name": "A", "template": "Bad"}]})");
            ASSERT_TRUE(host->LoadScene("S"));
            host.Run(1);
            EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr(c.line)));
            EXPECT_TRUE(host->Find("Keeper"));
            EXPECT_THAT(PlayOn(host), IsEmpty());
            break;
        }
        case Reader::Items: {
            // No scene is loaded; the database is asked for directly by name. What comes back is
            // dropped, since this branch judges the reader by its log alone.
            test::TestHost host;
            host.WriteAsset("items/Bad.json", c.text);
            host.WriteAsset("scenes/Bad.json", c.text);  // a name with a path must not reach this one
            (void)host->FindSystem<platform::InventorySystem>()->Database(c.name);
            EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr(c.line)));
            EXPECT_THAT(PlayOn(host), IsEmpty());
            break;
        }
        case Reader::PlayerSave:
        case Reader::InventorySave: {
            test::PersistenceFixture farm;
            // One branch serves both save files. The other file gets valid content, so the single
            // line has to come from the damaged one.
            const std::string damaged = c.reader == Reader::PlayerSave ? "Player.json" : "Save.json";
            const std::string intact = c.reader == Reader::PlayerSave ? "Save.json" : "Player.json";
            farm.WriteSave(damaged, c.text);
            farm.WriteSave(intact, c.reader == Reader::PlayerSave ? "[]" : R"({"x": 3, "y": 0, "z": 4})");
            // Both files must be in place before the start, as that is when the game is to find
            // them.
            farm.Start();
            farm.Settle();
            EXPECT_THAT(farm.host.TakeLog(), ElementsAre(HasSubstr(c.line)));
            // Comparing all the bytes catches a file that was deleted, rewritten or shortened
            // during loading. It runs before the host plays on, and no row for these two readers
            // has an empty text that a missing file could match.
            EXPECT_EQ(ReadFile(farm.SaveFile(damaged)), c.text) << "the damaged file waits for the next save";
            // The same position and items are expected whichever of the two files is damaged, so a
            // bad save may not leave the player half set up.
            EXPECT_EQ(farm.Character().Position(), farm.kStartPosition);
            EXPECT_THAT(farm.Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "-"));
            EXPECT_THAT(PlayOn(farm.host), IsEmpty());
            break;
        }
        case Reader::Model: {
            test::TempDir assets;
            std::filesystem::create_directories(assets.Path() / "models");
            // The stream is a temporary and closes at the end of the statement, so the text is
            // fully on disk before the library looks for it.
            std::ofstream(assets.Path() / "models" / "Bad.json", std::ios::binary) << c.text;
            std::vector<std::string> lines;
            // The callback holds lines by reference, so lines is declared first and outlives the
            // library.
            app::ModelLibrary models(assets.Path(), [&](const std::string& l) { lines.push_back(l); });
            EXPECT_EQ(models.Find("Bad").size(), 1u) << "a plain box is drawn for it";
            // The second request must give the same single part without reporting again; the check
            // of lines below covers both calls.
            EXPECT_EQ(models.Find("Bad").size(), 1u);
            EXPECT_THAT(lines, ElementsAre(HasSubstr(c.line))) << "one line, once";
            break;
        }
        case Reader::Settings: {
            test::TempDir dir;
            const auto file = dir.Path() / "settings.txt";
            // Binary mode matters here: one row holds line-break characters and zero bytes that
            // must reach the disk unchanged for the comparison with the moved file.
            std::ofstream(file, std::ios::binary) << c.text;
            engine::Log log;
            log.SetEchoToStderr(false);
            std::vector<std::string> lines;
            // The line arrives as a view, which does not own its characters, so it is copied into
            // a string to be kept.
            log.AddListener([&](std::string_view l) { lines.emplace_back(l); });
            {
                // Opening the file is what reads it and moves it away, so the checks that follow
                // come before anything is set. The inner block ends this object's life before the
                // file is opened again below.
                engine::Settings settings(file, log);
                EXPECT_EQ(settings.Count(), 0u) << "play starts from defaults";
                EXPECT_FALSE(std::filesystem::exists(file));
                int aside = 0;
                // A file counts when both its name and its content fit, so neither an empty
                // placeholder nor an altered copy would do. Exactly one is expected.
                for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                    if (entry.path().filename().string().starts_with("settings.txt.damaged-") &&
                        ReadFile(entry.path()) == c.text)
                        ++aside;
                EXPECT_EQ(aside, 1) << "the damaged file is kept aside";
                // Saving must still work after the damage: the flush writes a new file under the
                // original name.
                settings.SetInt("volume", 5);
                EXPECT_TRUE(settings.Flush());
            }
            // Checked after the block has closed, so a line given while the settings are flushed
            // or destroyed would count as well.
            EXPECT_THAT(lines, ElementsAre(HasSubstr(c.line)));
            // A second object on the same file shows that the 5 came from disk. It shares the log,
            // so the size of lines, still 1, proves that the new file reads without complaint.
            engine::Settings again(file, log);
            EXPECT_EQ(again.GetInt("volume"), 5);
            EXPECT_EQ(lines.size(), 1u);
            break;
        }
    }
}

// Catalogue() supplies one test per row. GoogleTest accepts letters, digits and underscores in
// these names and wants them unique, so "scene cut short" runs as "scene_cut_short".
INSTANTIATE_TEST_SUITE_P(Catalogue, BadInputTest, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.what;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
