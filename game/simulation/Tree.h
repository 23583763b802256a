#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemDefinition.h"

namespace Sim {

// A food-bearing tree: on request it creates food objects around itself and holds them as
// its children, scattered close by (SpawnFood) or on an upright ring facing it (SpawnFood2).
class Tree : public engine::Component {
    HOMESTEAD_COMPONENT(Tree)
public:
    static void Declare(engine::Declaration<Tree>& d);

    int amountWood = 3;
    int amountFood = 3;
    engine::TemplateRef food;
    // What felling leaves: amountWood of wood, and one sapling item when set.
    engine::AssetRef<platform::ItemDefinition> wood;
    engine::AssetRef<platform::ItemDefinition> sapling;
    int chopStrokes = 3;  // axe strokes that fell it
    // The food of the last spawn: amountFood slots, never fewer than 3.
    std::vector<engine::ObjectRef> foodArray;

    void SpawnFood();
    void SpawnFood2();
    // A random point on the vertical circle (in the x-y plane) of this radius around center.
    glm::vec3 RandomCircle(glm::vec3 center, float radius);
    void GetFood() {}

    // One axe stroke; true when it fells the tree (the caller gives the wood).
    bool Chop();
    // The tree tips over and its object goes, with its stage model.
    void Fall();

private:
    // Logs, replaces foodArray and tells whether anything is to be spawned.
    bool BeginSpawn();
    engine::Routine Falling();
    int _chops = 0;
    engine::GameObject& MakeFood(std::size_t slot, const glm::vec3& position, const glm::quat& rotation);
};

}  // namespace Sim
