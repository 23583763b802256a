#pragma once
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Declaration.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// Where a text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line of text drawn in its object's rectangle. `size` is the font height in canvas units.
class UiText : public Component {
    HOMESTEAD_COMPONENT(UiText)
public:
    static void Declare(Declaration<UiText>& d);

    std::string text;
    float size = 24;
    Color color{0, 0, 0, 1};
    TextAlignment alignment = TextAlignment::Center;

    void SetText(std::string value) { text = std::move(value); }
    ScreenRect GetScreenRect() const;
    // The font height in pixels on the screen now.
    float ScreenSize() const;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TextAlignment> {
    using A = engine::TextAlignment;
    static constexpr std::pair<A, const char*> values[] = {
        {A::TopLeft, "TopLeft"}, {A::Top, "Top"},       {A::TopRight, "TopRight"},     {A::Left, "Left"},
        {A::Center, "Center"},   {A::Right, "Right"},   {A::BottomLeft, "BottomLeft"}, {A::Bottom, "Bottom"},
        {A::BottomRight, "BottomRight"}};
};
