#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "game/world/MapController.h"

namespace Sim {

// Fills a new world once, from 2D Perlin noise and the samples' coordinates alone (no random
// numbers): a coarse pass of NPC houses, then a fine pass of mushrooms, grass and trees,
// every object placed through the map. Then "isGenerate" becomes 0, and later starts restore
// the saved cells instead.
class GenerationController : public engine::Component {
    HOMESTEAD_COMPONENT(GenerationController)
public:
    static void Declare(engine::Declaration<GenerationController>& d);

    engine::ComponentRef<MapController> mapController;
    // Object numbers by kind, collected from the map at scene start.
    std::vector<std::int32_t> grassIds, treeIds, shroomIds, npcHouseIds;

    void OnStart() override;
    engine::Routine GenerateNewMap();

    // The variant of a kind at a sample: the whole parts of x and z, added, modulo the
    // number of variants. A negative sum (maps reaching below 0) takes the non-negative
    // remainder, so every sample names a variant.
    static std::int32_t VariantIndex(float x, float z, std::int32_t count);
    // The noise decile of a sample: the whole part of noise(x / w * scale, z / d * scale) * 10.
    static int NoiseBand(float x, float z, float w, float d, float scale);

private:
    // Every sample of one pass, in order; place(v, x, z) decides.
    template <class Place>
    static void Pass(float sx, float sz, float ex, float ez, float step, Place&& place);
};

}  // namespace Sim
