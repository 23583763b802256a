/*
 * The tool actions as fixed numbers, with the table of their names; a new action needs a row there
 * too. The first four match ItemAnimationEnum in name and number, while AppleSeed and Tent exist
 * only here.
 */
#pragma once
#include <cstdint>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace Sim {

// What using an equipped tool is meant to do.
enum class ItemUseAction : std::int32_t { None = 0, Axe = 1, Shovel = 2, Build = 3, AppleSeed = 4, Tent = 5 };

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::ItemUseAction> {
    using T = Sim::ItemUseAction;
    static constexpr std::pair<T, const char*> values[] = {{T::None, "None"},   {T::Axe, "Axe"},
                                                           {T::Shovel, "Shovel"}, {T::Build, "Build"},
                                                           {T::AppleSeed, "AppleSeed"}, {T::Tent, "Tent"}};
};
