#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Host.h"
#include "game/items/SimItemDefinition.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace test {

// A host with a small item database ("Test": Wood, Woodpile, Stone, Apple, Apple seed, Axe,
// Saw, Hut, Plank, Rock) and a player inventory of two collections, "Bag" and "Pocket", in
// every scene made with Scene(). Items are put in place slot by slot, so split stacks are
// easy to make.
class ScreensFixture {
public:
    ScreensFixture();

    // A scene "S" of the inventory objects plus the given objects (a JSON list's entries).
    void LoadScene(const std::string& objects);
    const Sim::SimItemDefinition& Def(const std::string& name);
    platform::ItemCollection& Bag();
    platform::ItemCollection& Pocket();
    void Put(platform::ItemCollection& collection, int slot, const std::string& name, int amount);
    // Units in a slot, and the display name of its item ("" when empty).
    static std::string SlotText(const platform::ItemCollection& collection, int slot);
    // The object of the scene with this name, active or not.
    engine::GameObject& Named(const std::string& name);
    // The children of an object that are not about to go, in order.
    static std::vector<engine::GameObject*> LiveChildren(const engine::GameObject& parent);

    TestHost host;
};

}  // namespace test
