#pragma once
#include <vector>

#include "engine/core/SlabAllocator.h"
#include "engine/scene/Declaration.h"
#include "game/items/ItemUseAction.h"
#include "platform/inventory/ItemDefinition.h"

namespace Sim {

// What an object of the map gives when it is gathered: with bare hands (tool None) or with
// the tool whose use action is named. It takes `strokes` uses; the last one gives
// amounts[i] of items[i] and then takes the object off the map (removes) or, for a plant
// that stays, sends it back to regrowAge. A harvest whenGrown waits until the object's plant
// is full-grown or its tree adult. An object may carry several, one per tool.
class Harvest : public engine::Component {
    HOMESTEAD_COMPONENT(Harvest)
public:
    static void Declare(engine::Declaration<Harvest>& d);

    ItemUseAction tool = ItemUseAction::None;
    // From the slabs, as the lists every object owns: a world has one harvest a plant, and
    // their blocks given back to the heap one by one made shut-down pay for tidying it.
    template <class T>
    using List = std::vector<T, engine::SlabAllocator<T>>;
    List<engine::AssetRef<platform::ItemDefinition>> items;
    List<int> amounts;  // one per item; a missing count gives one unit
    int strokes = 1;
    bool whenGrown = false;
    bool removes = true;
    float regrowAge = 0;

    // Whether the object can be gathered now (grown enough).
    bool Ready() const;
    // One use; true when it was the last, after which the counter starts again.
    bool Stroke();
    // A plant that stays grows again from regrowAge.
    void Regrow();
    int AmountOf(std::size_t index) const { return index < amounts.size() ? amounts[index] : 1; }

    // The object's first harvest for that tool that is ready, or null.
    static Harvest* For(engine::GameObject& object, ItemUseAction tool);

private:
    int _strokesTaken = 0;
};

}  // namespace Sim
