#pragma once
#include <string>

#include "game/items/ItemUseAction.h"

namespace Sim {

// A data asset of the item database: the tool data handed to the player when an item is
// equipped.
class EquippedComponent {
public:
    std::string itemAnimation;
    float useDelay = 0;

    const std::string& ItemAnimation() const { return itemAnimation; }
    ItemUseAction UseAction() const { return _useAction; }
    float UseDelay() const { return useDelay; }

private:
    friend class SimItemReader;
    ItemUseAction _useAction{};
};

}  // namespace Sim
