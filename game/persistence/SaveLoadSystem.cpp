#include "game/persistence/SaveLoadSystem.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/Sounds.h"
#include "game/persistence/Calendar.h"
#include "game/persistence/ItemExport.h"
#include "game/ui/MessageFeed.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/PlayerInventory.h"
#include "platform/save/SaveSystem.h"

namespace Sim {

namespace {
// "(x, y, z)", each the shortest text that reads back as the same float.
std::string PositionText(const glm::vec3& p) {
    std::string text = "(";
    for (int i = 0; i < 3; ++i) {
        char number[32];
        text.append(number, std::size_t(std::to_chars(number, number + sizeof number, p[i]).ptr - number));
        text += i < 2 ? ", " : ")";
    }
    return text;
}
}  // namespace

namespace {
platform::PlayerInventory& RequireInventory(const engine::Host& host) {
    auto* inventory = host.FindComponent<platform::PlayerInventory>();
    if (!inventory) throw engine::Error("the scene has no player inventory");
    return *inventory;
}
}  // namespace

void SaveLoadSystem::OnStart() {
    // Neither load is waited for: each places what it read whenever it arrives.
    StartRoutine(LoadInventory());
    if (savesPosition) StartRoutine(LoadPlayer());
    if (HasPurse()) StartRoutine(LoadCurrency());
}

bool SaveLoadSystem::HasPurse() const {
    const auto* inventory = GetHost().FindComponent<platform::PlayerInventory>();
    return inventory && std::any_of(inventory->currencyCollections.begin(), inventory->currencyCollections.end(),
                                    [](const auto& ref) { return bool(ref.Get()); });
}

void SaveLoadSystem::OnFrame() {
    if (GetHost().GetInput().GetKeyDown(engine::Key::F1)) SaveAll();
}

void SaveLoadSystem::SaveAll() {
    GetLog().Line("Save all");
    PlaySound(GetHost(), "save");
    StartRoutine(SaveInventoryRoutine(!savesPosition));
    StartRoutine(SaveCurrency());
    if (savesPosition) StartRoutine(SavePlayer());
    if (auto* calendar = GetHost().FindComponent<Calendar>()) calendar->Save();
}

void SaveLoadSystem::SaveInventory() {
    StartRoutine(SaveInventoryRoutine(false));
    StartRoutine(SaveCurrency());
}

platform::SaveSystem& SaveLoadSystem::Saves() const { return platform::SaveSystem::Of(GetHost()); }

std::vector<ItemExport> SaveLoadSystem::Records(const Group& group) {
    std::vector<ItemExport> records;
    for (std::size_t c = 0; c < group.size(); ++c) {
        // An entry naming no collection has no slots to save; it keeps its index for the others.
        const platform::ItemCollection* collection = group[c].Get();
        if (!collection) continue;
        for (int s = 0; s < collection->SlotCount(); ++s) {
            const platform::ItemInstance* item = collection->ItemAt(s);
            if (!item) continue;
            ItemExport record;
            record.Id = item->Definition()->ID();
            record.Amount = collection->AmountAt(s);
            record.Slot = s;
            record.CollectionIndex = std::int32_t(c);
            records.push_back(record);
        }
    }
    return records;
}

engine::Routine SaveLoadSystem::SaveInventoryRoutine(bool sayWhenDone) {
    const platform::PlayerInventory& inventory = RequireInventory(GetHost());
    // The records are taken inside this call: the file holds the inventory as it is now.
    co_await Saves().Save(_identifier, Records(inventory.itemCollections));
    if (sayWhenDone) ShowMessage(GetHost(), "Saved");
}

engine::Routine SaveLoadSystem::SaveCurrency() {
    // A scene without a purse has no coins to keep, and must not empty the saved ones.
    if (!HasPurse()) co_return;
    const platform::PlayerInventory& inventory = RequireInventory(GetHost());
    co_await Saves().Save(_currencyId, Records(inventory.currencyCollections));
}

engine::Routine SaveLoadSystem::LoadInventory() { return LoadGroup(_identifier, &platform::PlayerInventory::itemCollections); }

engine::Routine SaveLoadSystem::LoadCurrency() {
    return LoadGroup(_currencyId, &platform::PlayerInventory::currencyCollections);
}

engine::Routine SaveLoadSystem::LoadGroup(std::string identifier, Group platform::PlayerInventory::*group) {
    const engine::ComponentRef<platform::PlayerInventory> inventoryRef = [&] {
        platform::PlayerInventory& found = RequireInventory(GetHost());
        return engine::RefTo(found);
    }();
    const std::vector<ItemExport> records = co_await Saves().Load<std::vector<ItemExport>>(identifier);

    const Group& collections = engine::Require(inventoryRef, "player inventory").*group;
    const platform::ItemDatabase& database = engine::Require(db, "db");
    auto* framework = GetHost().FindSystem<platform::InventorySystem>();
    if (!framework) throw engine::Error("no inventory framework is installed");
    for (const ItemExport& record : records) {
        const platform::ItemDefinition* definition = database.Find(record.Id);
        if (!definition) {
            // A definition since removed from the database: drop that record, keep the rest.
            GetLog().Line(GetHost().Describe(*this) + ": " + identifier + ": no definition " + record.Id.ToString() +
                          " in the item database \"" + database.Name() + "\"; that record is skipped");
            continue;
        }
        // Restored items carry their definition's GUID, not a new one of their own.
        std::shared_ptr<platform::ItemInstance> item = framework->Factory().Create(*definition, record.Id);
        if (record.CollectionIndex < 0 || std::size_t(record.CollectionIndex) >= collections.size())
            throw engine::Error(identifier + ": CollectionIndex " + std::to_string(record.CollectionIndex) +
                                " is outside the item collection group of " + std::to_string(collections.size()) +
                                " entries");
        platform::ItemCollection* collection = collections[std::size_t(record.CollectionIndex)].Get();
        if (!collection) co_return;  // an entry naming no collection ends the load quietly
        // A placement the collection refuses leaves that slot as it was.
        (void)collection->Set(record.Slot, std::move(item), record.Amount);
    }
}

engine::Routine SaveLoadSystem::SavePlayer() {
    const glm::vec3 position = engine::Require(player, "player").Position();
    co_await Saves().Save(_playerId, position);
    ShowMessage(GetHost(), "Saved");
}

engine::Routine SaveLoadSystem::LoadPlayer() {
    // The object named now: a later change of the field does not redirect this load.
    const engine::ObjectRef target = player;
    engine::Require(target, "player");
    const glm::vec3 position = co_await Saves().Load<glm::vec3>(_playerId);
    engine::GameObject& character = engine::Require(target, "player");
    if (!HasGroundBelow(position, character)) {
        GetLog().Line(GetHost().Describe(*this) + ": " + _playerId + ": the saved position " + PositionText(position) +
                      " has no ground under it in this scene; the player stays where the scene put it");
        co_return;
    }
    // Only the position: rotation, velocity and animation stay as they are.
    character.SetPosition(position);
}

bool SaveLoadSystem::HasGroundBelow(const glm::vec3& point, const engine::GameObject& character) const {
    auto* physics = GetHost().FindSystem<engine::PhysicsWorld>();
    if (!physics) return true;  // nothing to fall through without physics
    // From a little above, so a position saved standing on a surface finds that surface; the
    // character's own colliders (where the scene put it) are passed through.
    constexpr float kAbove = 2.0f;
    glm::vec3 from = point + glm::vec3(0, kAbove, 0);
    for (int pass = 0; pass < 8; ++pass) {
        engine::RaycastHit hit;
        if (!physics->Raycast(from, {0, -1, 0}, engine::PhysicsWorld::kFar, engine::PhysicsWorld::kAllLayers, &hit))
            return false;
        const engine::GameObject* o = hit.object.Get();
        while (o && o != &character) o = o->Parent();
        if (!o) return true;
        from = hit.point - glm::vec3(0, 0.01f, 0);
    }
    return true;
}

}  // namespace Sim
