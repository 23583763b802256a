#pragma once
#include <cstdint>
#include <vector>

namespace Sim {

class SimItemDefinition;

// A data asset of the item database: a recipe. itemsCount[i] units of craftItems[i] are
// needed; itemsCount has at least as many entries as craftItems.
class CraftComponent {
public:
    std::vector<const SimItemDefinition*> craftItems;
    std::vector<std::int32_t> itemsCount;
};

}  // namespace Sim
