/*
 * Exposes a text's fields to scene data and takes its screen rectangle and scale from the
 * placement UiRect works out for its object.
 */
#include "engine/ui/UiText.h"

#include "engine/ui/UiRect.h"

namespace engine {

void UiText::Declare(Declaration<UiText>& d) {
    d.Field("text", &UiText::text)
        .Field("size", &UiText::size)
        .Field("color", &UiText::color)
        .Field("alignment", &UiText::alignment);
}

ScreenRect UiText::GetScreenRect() const { return UiRect::PlacementOf(Object()).rect; }

// The default size 24 under a placement scale of 2 gives 48 pixels.
float UiText::ScreenSize() const { return size * UiRect::PlacementOf(Object()).scale; }

}  // namespace engine
