/*
 * The tool animations as fixed numbers, with a table that pairs each value with its name, so a new
 * animation needs an entry in both places.
 */
#pragma once
#include <cstdint>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace Sim {

// The character's tool animations.
enum class ItemAnimationEnum : std::int32_t { None = 0, Axe = 1, Shovel = 2, Build = 3 };

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::ItemAnimationEnum> {
    using T = Sim::ItemAnimationEnum;
    static constexpr std::pair<T, const char*> values[] = {
        {T::None, "None"}, {T::Axe, "Axe"}, {T::Shovel, "Shovel"}, {T::Build, "Build"}};
};
