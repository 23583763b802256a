#pragma once
#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class Host;
}

namespace platform {
class ItemDefinition;
class ItemInstance;
class PlayerInventory;
}  // namespace platform

namespace Sim {

// How the world hands items to the player: into the bag's collections, in their order,
// and what does not fit onto the ground as a pickup, so that nothing gathered is lost.
class Bag {
public:
    // Stores up to amount units; returns how many did not fit.
    static int Give(engine::Host& host, const platform::PlayerInventory& inventory, const platform::ItemDefinition& item,
                    int amount);
    // Lays the units at position as one pickup, made from the template "items/" + the item's
    // name. Without such a template the units are lost, with one log line naming the item.
    static void Drop(engine::Host& host, const platform::ItemDefinition& item, int amount, const glm::vec3& position);
    // Give, drop what did not fit, and tell the player what was gained.
    static void Receive(engine::Host& host, const platform::PlayerInventory& inventory,
                        const platform::ItemDefinition& item, int amount, const glm::vec3& dropAt);
    // A new instance of the item from the item factory, with a new GUID.
    static std::shared_ptr<platform::ItemInstance> NewInstance(engine::Host& host, const platform::ItemDefinition& item);
};

}  // namespace Sim
