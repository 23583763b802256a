#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/References.h"

namespace Sim {

// A data asset of the item database: an object that can stand on the world map.
class BuildingComponent {
public:
    enum class Type : std::int32_t { Building = 0, Seedlings = 1, Grass = 2, Tree = 3, Shroom = 4, NPCHouse = 5 };

    Type type{};
    // Its position in the map's list of placeable objects; the map renumbers it at every
    // set-up of the world scene, and saved cells store it.
    std::int32_t id = 0;
    engine::TemplateRef model;
    // Footprint in cells: x along the world x axis, y along the world z axis. Whole numbers.
    glm::vec2 size{0, 0};
    float amount = 0;

    // The asset's name in its database file (for references and log lines).
    std::string name;
};

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::BuildingComponent::Type> {
    using T = Sim::BuildingComponent::Type;
    static constexpr std::pair<T, const char*> values[] = {{T::Building, "Building"}, {T::Seedlings, "Seedlings"},
                                                           {T::Grass, "Grass"},       {T::Tree, "Tree"},
                                                           {T::Shroom, "Shroom"},     {T::NPCHouse, "NPCHouse"}};
};
