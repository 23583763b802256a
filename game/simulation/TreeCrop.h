#pragma once
#include <cstdint>

#include "engine/scene/Declaration.h"

namespace Sim {

class TreeGrowth;

// Put on each crop a tree drops: when the crop goes (picked, or removed with the scene), it
// tells its tree, so the tree knows it has been picked clean without looking at its crops.
class TreeCrop : public engine::Component {
    HOMESTEAD_COMPONENT(TreeCrop)
public:
    static void Declare(engine::Declaration<TreeCrop>& d);

    engine::ComponentRef<TreeGrowth> tree;
    std::uint32_t drop = 0;  // which of the tree's drops it came with

    void OnDestroy() override;
};

}  // namespace Sim
