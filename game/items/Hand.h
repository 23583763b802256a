/*
 * A component that tags an object as the left or the right hand; the side is read from scene data
 * through m_side, and the table at the end gives its values their names.
 */
#pragma once
#include <cstdint>
#include <utility>

#include "engine/scene/Declaration.h"

namespace Sim {

// Marks a hand of the character model.
class Hand : public engine::Component {
    HOMESTEAD_COMPONENT(Hand)
public:
    enum class HandSide : std::int32_t { Left = 0, Right = 1 };

    static void Declare(engine::Declaration<Hand>& d) { d.Field("m_side", &Hand::m_side); }

    HandSide m_side{};
    HandSide GetHandSide() const { return m_side; }
};

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::Hand::HandSide> {
    using T = Sim::Hand::HandSide;
    static constexpr std::pair<T, const char*> values[] = {{T::Left, "Left"}, {T::Right, "Right"}};
};
