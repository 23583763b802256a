/*
 * Builds the world that the inventory screen tests share: a database of items and recipes, and a
 * scene with a player inventory of two collections. The constructor writes the database, and
 * LoadScene joins the inventory objects with a test's own objects and loads the result. Only then
 * do the accessors work, since they look objects up by name in the loaded scene. Put and SlotText
 * are the two ends of a test, one filling a slot and the other reading it back as text.
 */
#include "game/ui/ScreensFixture.h"

#include <gtest/gtest.h>

#include "game/items/SimItemInstance.h"
#include "platform/inventory/InventorySystem.h"

namespace test {

namespace {
// Some entries are there for their edges. "Woodpile" and "AppleSeed" contain the names of other
// items, the Hut recipe asks for 0 Planks, and Stone points to a recipe without ingredients. Hut
// can be equipped but names no equippedComponent. A change here shifts the expected values of the
// tests that use these items.
constexpr const char* kDatabase = R"({
  "tools": {"Axe": {"itemAnimation": "Chop", "useAction": "Axe"}, "Saw": {"useAction": "Build"}},
  "recipes": {"Plank": {"craftItems": ["Wood"], "itemsCount": [5]},
              "Hut": {"craftItems": ["Stone", "Plank"], "itemsCount": [2, 0]},
              "Empty": {"craftItems": [], "itemsCount": []}},
  "definitions": [
    {"kind": "SimItemDefinition", "name": "Wood", "displayName": "Wood", "icon": "icons/wood", "maxStack": 10,
     "guid": "00000000-0000-4000-8000-000000000001"},
    {"kind": "SimItemDefinition", "name": "Woodpile", "displayName": "Woodpile", "maxStack": 10,
     "guid": "00000000-0000-4000-8000-000000000002"},
    {"kind": "SimItemDefinition", "name": "Stone", "displayName": "Stone", "icon": "icons/stone", "maxStack": 10,
     "guid": "00000000-0000-4000-8000-000000000003", "craftComponent": "Empty"},
    {"kind": "SimItemDefinition", "name": "Apple", "displayName": "Apple", "maxStack": 10, "canEat": true,
     "guid": "00000000-0000-4000-8000-000000000004"},
    {"kind": "SimItemDefinition", "name": "AppleSeed", "displayName": "Apple seed", "maxStack": 10, "canEat": true,
     "guid": "00000000-0000-4000-8000-000000000005"},
    {"kind": "SimItemDefinition", "name": "Axe", "displayName": "Axe", "canEquip": true, "equippedComponent": "Axe",
     "guid": "00000000-0000-4000-8000-000000000006"},
    {"kind": "SimItemDefinition", "name": "Saw", "displayName": "Saw", "canEquip": true, "equippedComponent": "Saw",
     "guid": "00000000-0000-4000-8000-000000000007"},
    {"kind": "SimItemDefinition", "name": "Hut", "displayName": "Hut", "canEquip": true, "canEat": true, "canBuild": true,
     "craftComponent": "Hut", "guid": "00000000-0000-4000-8000-000000000008"},
    {"kind": "SimItemDefinition", "name": "Plank", "displayName": "Plank", "craftComponent": "Plank", "maxStack": 10,
     "guid": "00000000-0000-4000-8000-000000000009"},
    {"kind": "SimItemDefinition", "name": "Rock", "displayName": "Rock", "guid": "00000000-0000-4000-8000-00000000000a"}
  ]})";

// A piece of a JSON list without brackets or a closing comma; LoadScene supplies both. The ids can
// be referred to by the objects a test adds.
constexpr const char* kInventory = R"(
  {"id": "bag", "name": "Bag", "components": [{"type": "ItemCollection", "fields": {"slotCount": 4}}]},
  {"id": "pocket", "name": "Pocket", "components": [{"type": "ItemCollection", "fields": {"slotCount": 2}}]},
  {"id": "inventory", "name": "Inventory", "components": [
    {"type": "PlayerInventory", "fields": {"itemCollections": ["bag", "pocket"]}}]})";
}  // namespace

ScreensFixture::ScreensFixture() {
    host.WriteAsset("items/Test.json", kDatabase);
}

// The comma is added only when objects follow, as JSON allows none before the closing bracket. A
// failed load is reported as a test failure, but the call still returns.
void ScreensFixture::LoadScene(const std::string& objects) {
    host.WriteAsset("scenes/S.json", std::string(R"({"objects": [)") + kInventory + (objects.empty() ? "" : ",") +
                                         objects + "]}");
    if (!host->LoadScene("S")) ADD_FAILURE() << "scene S";
}

const Sim::SimItemDefinition& ScreensFixture::Def(const std::string& name) {
    // The cast gives null both for an unknown name and for a definition of another class, so one
    // check covers the two. The "Test/" prefix matches the name of the database file.
    const auto* d = dynamic_cast<const Sim::SimItemDefinition*>(
        host->FindSystem<platform::InventorySystem>()->Definition("Test/" + name));
    if (!d) throw std::runtime_error("no definition " + name);
    return *d;
}

// Needs a loaded scene: the result of the lookup is used unchecked.
platform::ItemCollection& ScreensFixture::Bag() {
    return *host->Find("Bag")->GetComponent<platform::ItemCollection>();
}

platform::ItemCollection& ScreensFixture::Pocket() {
    return *host->Find("Pocket")->GetComponent<platform::ItemCollection>();
}

void ScreensFixture::Put(platform::ItemCollection& collection, int slot, const std::string& name, int amount) {
    // The id comes from the slot alone, so slot 0 gives {7, 1} in either collection. Items in the
    // same slot number of Bag and Pocket therefore share an id.
    auto item = std::make_shared<Sim::SimItemInstance>(platform::Guid{7, std::uint64_t(slot + 1)}, &Def(name));
    if (collection.Set(slot, item, amount) != platform::SetResult::Done) ADD_FAILURE() << "Put " << name;
}

std::string ScreensFixture::SlotText(const platform::ItemCollection& collection, int slot) {
    const platform::ItemInstance* item = collection.ItemAt(slot);
    if (!item) return "";
    // Uses the display name, not the definition's name: four units of AppleSeed read "4 Apple
    // seed".
    return std::to_string(collection.AmountAt(slot)) + " " + item->Definition()->DisplayName();
}

namespace {
// Searches depth first, an object before its children, so the first match in scene order wins when
// names repeat.
engine::GameObject* FindIn(engine::GameObject& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (engine::GameObject* found = FindIn(o.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

engine::GameObject& ScreensFixture::Named(const std::string& name) {
    for (const engine::ObjectRef& root : host->GetRootObjects())
        if (engine::GameObject* o = root.Get(); o && FindIn(*o, name)) return *FindIn(*o, name);
    // Throws because a reference cannot stand for "not found"; the test ends here with the name in
    // the message.
    throw std::runtime_error("no object " + name);
}

std::vector<engine::GameObject*> ScreensFixture::LiveChildren(const engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    // Children whose destruction has been requested still count in ChildCount() until they are
    // removed, so they are left out one by one.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (!parent.Child(i).IsDestroyRequested()) out.push_back(&parent.Child(i));
    return out;
}

}  // namespace test
