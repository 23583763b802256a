/*
 * Chooses what grows or stands where in a world not yet generated. OnStart gathers the map's
 * object numbers by kind, so the map's OnCreate must have numbered its buildings before. The
 * routine then samples the map's rectangle: NoiseBand picks the kind, VariantIndex the object
 * within it, and the map decides whether it fits.
 */
#include "game/world/GenerationController.h"

#include "engine/scene/Host.h"
#include "engine/core/Noise.h"
#include "engine/settings/Settings.h"

namespace Sim {

void GenerationController::Declare(engine::Declaration<GenerationController>& d) {
    d.Field("mapController", &GenerationController::mapController)
        .State("grassIds", &GenerationController::grassIds)
        .State("treeIds", &GenerationController::treeIds)
        .State("shroomIds", &GenerationController::shroomIds)
        .State("npcHouseIds", &GenerationController::npcHouseIds);
}

void GenerationController::OnStart() {
    MapController& map = engine::Require(mapController, "mapController");
    grassIds = map.GetObjectIdsByType(BuildingComponent::Type::Grass);
    treeIds = map.GetObjectIdsByType(BuildingComponent::Type::Tree);
    shroomIds = map.GetObjectIdsByType(BuildingComponent::Type::Shroom);
    npcHouseIds = map.GetObjectIdsByType(BuildingComponent::Type::NPCHouse);
    // A missing setting counts as 1, as in MapController::OnCreate, so a start either restores or
    // generates, never both.
    if (GetHost().GetSettings().GetInt("isGenerate", 1) == 1) StartRoutine(GenerateNewMap());
}

std::int32_t GenerationController::VariantIndex(float x, float z, std::int32_t count) {
    // Whole parts cut toward zero, added as 32-bit integers (in 64 bits, so no sum overflows).
    const std::int64_t sum = std::int64_t(std::int32_t(x)) + std::int64_t(std::int32_t(z));
    // count must not be 0; placeFrom returns early on an empty list. For x = -7, z = 2 and count =
    // 3 the sum is -5, the remainder -2, the result 1.
    const std::int64_t r = sum % count;
    return std::int32_t(r < 0 ? r + count : r);
}

int GenerationController::NoiseBand(float x, float z, float w, float d, float scale) {
    // Single precision throughout, the division before the multiplication: the layout of
    // every world depends on these exact values.
    const float nx = x / w * scale;
    const float nz = z / d * scale;
    const float n = engine::PerlinNoise(nx, nz);
    return int(n * 10.0f);
}

template <class Place>
void GenerationController::Pass(float sx, float sz, float ex, float ez, float step, Place&& place) {
    // The end is exclusive: from 0 to 90 in steps of 30 gives 0, 30 and 60.
    for (float x = sx; x < ex; x += step)
        for (float z = sz; z < ez; z += step) place(x, z);
}

engine::Routine GenerationController::GenerateNewMap() {
    MapController& map = engine::Require(mapController, "mapController");
    const float sx = map.StartPos().x, sz = map.StartPos().z, ex = map.EndPos().x, ez = map.EndPos().z;
    const float w = ex - sx, d = ez - sz;
    auto placeFrom = [&map](const std::vector<std::int32_t>& ids, float x, float z) {
        if (ids.empty()) return;
        // Unforced, so the map refuses a footprint that isn't free and the sample stays empty.
        map.PlaceObject({x, 0, z}, ids[std::size_t(VariantIndex(x, z, std::int32_t(ids.size())))], false);
    };
    if (sx < ex) {
        // Houses go first, while the ground is clear; later plants cannot take their cells.
        Pass(sx, sz, ex, ez, 30, [&](float x, float z) {
            if (NoiseBand(x, z, w, d, 1000) == 4) placeFrom(npcHouseIds, x, z);
        });
        Pass(sx, sz, ex, ez, 3, [&](float x, float z) {
            // Noise of 0.47 gives band 4, grass; bands outside 3 to 5 stay bare.
            switch (NoiseBand(x, z, w, d, 100)) {
                case 3: placeFrom(shroomIds, x, z); break;
                case 4: placeFrom(grassIds, x, z); break;
                case 5: placeFrom(treeIds, x, z); break;
                default: break;
            }
        });
    }
    // Set only after both passes, which run without suspending.
    GetHost().GetSettings().SetInt("isGenerate", 0);
    co_await engine::NextFrame{};
}

}  // namespace Sim
