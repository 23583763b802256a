/*
 * Passes a destroyed crop's drop number to its tree, which counts only crops of its latest drop.
 */
#include "game/simulation/TreeCrop.h"

#include "game/simulation/TreeGrowth.h"

namespace Sim {

void TreeCrop::Declare(engine::Declaration<TreeCrop>& d) {
    d.State("tree", &TreeCrop::tree).State("drop", &TreeCrop::drop);
}

void TreeCrop::OnDestroy() {
    if (TreeGrowth* t = tree.Get()) t->CropGone(drop);
}

}  // namespace Sim
