#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiRect.h"
#include "game/items/SimItemDefinition.h"
#include "game/ui/CraftItemController.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

// The world scene played as a player plays it: keys, the pointer on the screen's controls,
// the movement axes, and days of game time, on one data directory that outlives the game.
class Game {
public:
    explicit Game(const std::filesystem::path& data)
        : _host(test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data, 7)) {
        EXPECT_TRUE(_host->LoadScene("World"));
        Run(0.05f);
    }
    ~Game() { _host->Shutdown(); }

    engine::Host& Host() { return *_host; }
    void Run(float seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) _host->Frame(1.0f / 60);
    }
    // An object by its path of names from the root object "UI".
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* o = nullptr;
        for (const engine::ObjectRef& r : _host->RootObjects())
            if (r->Name() == "UI") o = r.Get();
        std::stringstream parts(path);
        for (std::string part; o && std::getline(parts, part, '/');) {
            engine::GameObject* next = nullptr;
            for (std::size_t i = 0; i < o->ChildCount() && !next; ++i)
                if (o->Child(i).Name() == part && !o->Child(i).IsDestroyRequested()) next = &o->Child(i);
            o = next;
        }
        if (!o) throw std::runtime_error("no UI/" + path);
        return *o;
    }
    void Press(glm::vec2 point, int button) {
        engine::Input& input = _host->GetInput();
        input.SetPointer(point);
        input.PressButton(button);
        Run(1.0f / 60);
        input.ReleaseButton(button);
        Run(0.4f);  // windows finish their animations
    }
    void Click(engine::GameObject& control) { Press(control.GetComponent<engine::UiRect>()->GetScreenRect().Center(), 0); }
    void Click(const std::string& path) { Click(At(path)); }
    void Key(engine::Key key) {
        _host->GetInput().PressKey(key);
        Run(1.0f / 60);
        _host->GetInput().ReleaseKey(key);
        Run(0.4f);
    }
    void Walk(const char* axis, float value, float seconds) {
        _host->GetInput().SetAxis(axis, value);
        Run(seconds);
        _host->GetInput().SetAxis(axis, 0);
        Run(0.2f);
    }
    // The pressed item's first action (its "Build", "Eat" or "Equip", whichever comes first).
    void FirstAction(int slot) {
        Click("InventoryWindow/InventoryPanel/Slot" + std::to_string(slot));
        Click("ItemActions/ActionButton");
    }
    void CraftByName(const std::string& name) {
        Key(engine::Key::C);
        for (engine::GameObject* entry : Children(At("CraftingPanel/ItemList")))
            if (entry->GetComponent<Sim::CraftItemController>()->Definition()->Name() == name) Click(*entry);
        Click("CraftingPanel/CraftButton");
        Click("CraftingPanel/CloseButton");
    }
    // "3 Wood" per occupied slot of the bag, in slot order.
    std::vector<std::string> BagText() {
        const auto& bag = *At("PlayerInventory/Bag").GetComponent<platform::ItemCollection>();
        std::vector<std::string> out;
        for (int i = 0; i < bag.SlotCount(); ++i)
            out.push_back(bag.ItemAt(i) ? std::to_string(bag.AmountAt(i)) + " " + bag.ItemAt(i)->Definition()->Name() : "");
        return out;
    }
    // What stands on the map: its saved keys, as the next start will read them.
    int SavedCell(int x, int z) { return _host->GetSettings().GetInt("cell_0_0_" + std::to_string(x) + "_" + std::to_string(z), -1); }
    engine::GameObject* Root(const std::string& name, glm::vec3 at) {
        for (const engine::ObjectRef& r : _host->RootObjects())
            if (r->Name() == name && glm::distance(r->Position(), at) < 0.01f && !r->IsDestroyRequested()) return r.Get();
        return nullptr;
    }

private:
    static std::vector<engine::GameObject*> Children(engine::GameObject& parent) {
        std::vector<engine::GameObject*> out;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            if (!parent.Child(i).IsDestroyRequested()) out.push_back(&parent.Child(i));
        return out;
    }
    std::unique_ptr<engine::Host> _host;
};

// The farm's start: the farmer at (128, 128) facing +z, a free cell two ahead, a young apple
// tree at cell (132, 126).
TEST(FarmingLoop, PlantGrowHarvestChopCraftBuildSaveAndComeBack) {
    test::TempDir data;
    std::vector<std::string> bagBefore;
    {
        Game game(data.Path());
        game.Click("ConsentPanel/ConsentBox/AcceptButton");
        game.Click("CharacterSelect/SelectionScreen/ConfirmButton");
        game.Click("MainMenu/PlayButton");
        game.Key(engine::Key::I);
        for (int i = 0; i < 3; ++i) game.FirstAction(3);  // eat the three apples: room in the bag
        game.FirstAction(6);                             // build with a carrot seed
        game.Key(engine::Key::I);
        game.Press({640, 300}, 1);  // place it where the preview stands
        ASSERT_NE(game.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr);
        EXPECT_EQ(game.BagText()[6], "2 CarrotSeed") << "the seed went when it was placed";

        game.Run(1500);  // through the night and into the next day
        game.Walk("Vertical", 1, 0.5f);
        game.Key(engine::Key::F);
        EXPECT_EQ(game.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr) << "harvested";
        EXPECT_EQ(game.SavedCell(128, 130), -1);

        game.Key(engine::Key::I);
        game.FirstAction(4);  // equip the axe
        game.Key(engine::Key::I);
        game.Walk("Vertical", -1, 1.25f);
        game.Walk("Horizontal", 1, 1.5f);
        for (int stroke = 0; stroke < 3; ++stroke) game.Key(engine::Key::F), game.Run(0.5f);
        game.Run(1);  // the tree falls
        EXPECT_EQ(game.Root("AppleTree", {132.5f, 0, 126.5f}), nullptr) << "chopped";
        EXPECT_EQ(game.SavedCell(132, 126), -1);

        game.CraftByName("Fence");
        EXPECT_EQ(game.BagText()[0], "5 Wood") << "6 to start, 3 from the tree, 4 into the fence";
        EXPECT_EQ(game.BagText()[7], "1 Fence");
        game.Key(engine::Key::I);
        game.FirstAction(7);  // build the fence
        game.Key(engine::Key::I);
        game.Press({640, 300}, 1);
        EXPECT_EQ(game.BagText()[7], "") << "the fence left the bag";
        ASSERT_NE(game.Root("Fence", {131.5f, 0, 128.5f}), nullptr);

        game.Key(engine::Key::F1);
        game.Run(1);
        bagBefore = game.BagText();
        EXPECT_EQ(bagBefore[3], "2 Carrot");
        EXPECT_EQ(bagBefore[5], "3 AppleSeed") << "two to start, one from the felled tree";
    }
    Game again(data.Path());
    again.Run(1);
    EXPECT_EQ(again.BagText(), bagBefore);
    EXPECT_NE(again.Root("Fence", {131.5f, 0, 128.5f}), nullptr);
    EXPECT_EQ(again.Root("AppleTree", {132.5f, 0, 126.5f}), nullptr);
    EXPECT_EQ(again.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr);
}

}  // namespace
