#pragma once
#include <string>

#include "game/items/ItemUseAction.h"

namespace Sim {

// A data asset of the item database: the tool data handed to the player when an item is
// equipped. Its fields stand in the asset's order: animation, use action, delay.
class EquippedComponent {
public:
    std::string itemAnimation;

private:
    friend class SimItemReader;
    ItemUseAction _useAction{};

public:
    float useDelay = 0;

    const std::string& ItemAnimation() const { return itemAnimation; }
    const ItemUseAction& UseAction() const { return _useAction; }
    const float& UseDelay() const { return useDelay; }
};

}  // namespace Sim
