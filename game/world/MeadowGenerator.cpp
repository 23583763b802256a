/*
 * At scene start this walks the map's grid and plants at most one object per cell. Noise picks the
 * drifts, where flowers may grow; elsewhere bushes may. A seeded generator then decides whether a
 * cell gets a plant, which one, where and how turned. Repeating a meadow depends on the seed, the
 * map's bounds and the order of the draws.
 */
#include "game/world/MeadowGenerator.h"

#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Host.h"
#include "engine/core/Noise.h"
#include "game/world/MapController.h"

namespace Sim {

namespace {
// Noise sampled at this many cells a lattice step: drifts some eight cells across.
constexpr float kDriftScale = 0.12f;
constexpr float kDriftLevel = 0.56f;
}  // namespace

void MeadowGenerator::Declare(engine::Declaration<MeadowGenerator>& d) {
    d.Field("mapController", &MeadowGenerator::mapController)
        .Field("flowers", &MeadowGenerator::flowers)
        .Field("bushes", &MeadowGenerator::bushes)
        .Field("clearings", &MeadowGenerator::clearings)
        .Field("clearingRadius", &MeadowGenerator::clearingRadius)
        .Field("seed", &MeadowGenerator::seed)
        .Field("flowerDensity", &MeadowGenerator::flowerDensity)
        .Field("bushChance", &MeadowGenerator::bushChance);
}

bool MeadowGenerator::InDrift(float x, float z) const {
    const float offset = float(seed % 1000) * 7.31f;  // another seed, another part of the noise
    // The remainder keeps the offset small enough for float precision. Seed 7 shifts the sampling
    // by 51.17, and seed 1007 finds the same drifts though its random draws differ.
    return engine::PerlinNoise(x * kDriftScale + offset, z * kDriftScale - offset) > kDriftLevel;
}

bool MeadowGenerator::InClearing(const glm::vec3& at) const {
    // Only the ground distance counts, so a clearing's height has no effect.
    for (const glm::vec3& c : clearings)
        if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(c.x, c.z)) < clearingRadius) return true;
    return false;
}

void MeadowGenerator::OnStart() {
    const MapController& map = engine::Require(mapController, "mapController");
    std::mt19937 random{std::uint32_t(seed)};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 from = map.StartPos(), to = map.EndPos();
    for (float x = from.x; x <= to.x; ++x)
        for (float z = from.z; z <= to.z; ++z) {
            // Drawn for every cell, so one cell's outcome never shifts another's.
            const float pick = unit(random), jitterX = unit(random) - 0.5f, jitterZ = unit(random) - 0.5f;
            const float turn = unit(random) * 360.0f, which = unit(random);
            const glm::vec3 at(x + 0.5f + jitterX * 0.6f, from.y, z + 0.5f + jitterZ * 0.6f);
            // Tested after the five draws and on the shifted position, so a plant is judged where
            // it would stand.
            if (InClearing(at)) continue;
            const std::vector<engine::TemplateRef>* kind = nullptr;
            if (InDrift(x, z)) {
                if (pick < flowerDensity) kind = &flowers;
            } else if (pick < bushChance) {
                kind = &bushes;
            }
            if (!kind || kind->empty()) continue;
            // With three templates, 0.7 gives 2.1 and so index 2. The cap covers a draw that
            // rounds up to 1, which would index past the end.
            const engine::TemplateRef& t = (*kind)[std::min(kind->size() - 1, std::size_t(which * float(kind->size())))];
            GetHost().Instantiate(t, at, glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)), &Object());
        }
}

}  // namespace Sim
