/*
 * Defines the travel destinations and the names paired with them. A new destination needs an
 * enumerator, a name entry and a case in Travel's switch.
 */
#pragma once
#include <cstdint>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace Sim {

// Where a travel volume sends the character.
enum class TravelEnum : std::int32_t { World = 0, House = 1 };

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::TravelEnum> {
    static constexpr std::pair<Sim::TravelEnum, const char*> values[] = {{Sim::TravelEnum::World, "World"},
                                                                        {Sim::TravelEnum::House, "House"}};
};
