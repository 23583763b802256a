#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Declaration.h"

namespace Sim {

class MapController;

// The meadow's own vegetation: at scene start, drifts of flowers where one noise field runs
// high, berry bushes scattered where another does, over every cell of the map but the clearings
// (the path in, the pond). The same seed gives the same meadow on
// every visit, so nothing of it is saved. Objects go under this component's object.
class MeadowGenerator : public engine::Component {
    HOMESTEAD_COMPONENT(MeadowGenerator)
public:
    static void Declare(engine::Declaration<MeadowGenerator>& d);

    engine::ComponentRef<MapController> mapController;
    std::vector<engine::TemplateRef> flowers;
    std::vector<engine::TemplateRef> bushes;
    std::vector<glm::vec3> clearings;  // centres of the places kept open
    float clearingRadius = 6;
    int seed = 7;
    float flowerDensity = 0.35f;  // of the cells inside a drift
    float bushChance = 0.025f;    // of the cells outside the drifts

    void OnStart() override;

    // Whether a drift of flowers covers the cell at (x, z) for this seed.
    bool InDrift(float x, float z) const;
    bool InClearing(const glm::vec3& at) const;
};

}  // namespace Sim
