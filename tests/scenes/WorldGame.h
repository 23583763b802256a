#pragma once
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiRect.h"
#include "game/items/SimItemDefinition.h"
#include "game/ui/CraftItemController.h"
#include "game/world/MapController.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace test {

// The world scene played as a player plays it: keys, the pointer on the screen's controls,
// the movement axes, and days of game time, on one data directory that outlives the game.
class WorldGame {
public:
    explicit WorldGame(const std::filesystem::path& data)
        : _host(test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data, 7)) {
        EXPECT_TRUE(_host->LoadScene("World"));
        test::PressPlay(*_host);
        Run(0.05f);
    }
    ~WorldGame() { _host->Shutdown(); }

    engine::Host& Host() { return *_host; }
    void Run(float seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) _host->Frame(1.0f / 60);
    }
    // An object by its path of names from the root object "UI".
    engine::GameObject& At(const std::string& path) {
        return test::ObjectAt(*_host, path);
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
        for (engine::GameObject* entry : Children(At("CraftingPanel/ItemScroll/ItemList")))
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
    // Places the building of the item database's definition on the cell at position, as the
    // map places what grows there; false when the cells are taken.
    bool Plant(const std::string& item, glm::vec3 position) {
        const auto* d = dynamic_cast<const Sim::SimItemDefinition*>(
            _host->FindSystem<platform::InventorySystem>()->Definition("Items/" + item));
        auto* map = _host->FindComponent<Sim::MapController>();
        return d && d->BuildingComponent() && map && map->PlaceOnCell(position, *d->BuildingComponent());
    }
    int SavedCell(int x, int z) { return _host->GetSettings().GetInt("cell_0_0_" + std::to_string(x) + "_" + std::to_string(z), -1); }
    engine::GameObject* Root(const std::string& name, glm::vec3 at) {
        for (const engine::ObjectRef& r : _host->GetRootObjects())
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

}  // namespace test
