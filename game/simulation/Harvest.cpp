/*
 * Decides when an object can be gathered and counts the uses this takes. For picks a harvest by
 * tool and readiness, Stroke counts towards the last use, and Regrow sets a plant back; none of
 * them hands out items or removes the object.
 */
#include "game/simulation/Harvest.h"

#include "engine/scene/GameObject.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

void Harvest::Declare(engine::Declaration<Harvest>& d) {
    d.Field("tool", &Harvest::tool)
        .Field("items", &Harvest::items)
        .Field("amounts", &Harvest::amounts)
        .Field("strokes", &Harvest::strokes)
        .Field("whenGrown", &Harvest::whenGrown)
        .Field("removes", &Harvest::removes)
        .Field("regrowAge", &Harvest::regrowAge)
        .State("_strokesTaken", &Harvest::_strokesTaken);
}

bool Harvest::Ready() const {
    if (!whenGrown) return true;
    // A plant's growth is asked before a tree's; an object with neither counts as grown.
    if (const auto* plant = Object().GetComponent<PlantGrowth>()) return plant->IsFullGrown();
    if (const auto* tree = Object().GetComponent<TreeGrowth>()) return tree->IsAdult();
    return true;
}

bool Harvest::Stroke() {
    // With strokes at 3, two calls give false and the third true; at 1 or less, every call gives
    // true.
    if (++_strokesTaken < strokes) return false;
    _strokesTaken = 0;
    return true;
}

void Harvest::Regrow() {
    if (auto* plant = Object().GetComponent<PlantGrowth>()) plant->Restart(regrowAge);
}

Harvest* Harvest::For(engine::GameObject& object, ItemUseAction tool) {
    // An unripe match is passed over, so a later harvest for the same tool can still be found.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* h = dynamic_cast<Harvest*>(&object.ComponentAt(i)); h && h->tool == tool && h->Ready()) return h;
    return nullptr;
}

}  // namespace Sim
