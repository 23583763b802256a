#pragma once
#include <optional>
#include <vector>

namespace platform {
class ItemCollection;
class PlayerInventory;
}  // namespace platform

namespace Sim {

class CraftComponent;

// What one craft takes from the bag: each ingredient from the first stacks that hold it,
// collection by collection and slot by slot, matched by name as the screen counts them.
class CraftCost {
public:
    // The units to take, or nothing when the bag holds too few of some ingredient. Counts
    // of 0 or less take nothing.
    static std::optional<CraftCost> Plan(const platform::PlayerInventory& inventory, const CraftComponent& recipe);
    // Whether taking leaves a slot of that collection empty (room for the product).
    bool EmptiesSlotOf(const platform::ItemCollection& collection) const;
    void Take() const;

private:
    struct Part {
        platform::ItemCollection* collection;
        int slot;
        int units;
    };
    int Planned(const platform::ItemCollection* collection, int slot) const;
    std::vector<Part> _parts;
};

}  // namespace Sim
