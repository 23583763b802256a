#include "engine/ui/UiImage.h"

#include "engine/ui/UiRect.h"

namespace engine {

void UiImage::Declare(Declaration<UiImage>& d) {
    d.Field("enabled", &UiImage::enabled)
        .Field("picture", &UiImage::picture)
        .Field("color", &UiImage::color)
        .Field("blocksPointer", &UiImage::blocksPointer);
}

bool UiImage::IsDrawn() const { return enabled && Object().ActiveInHierarchy(); }

ScreenRect UiImage::GetScreenRect() const { return UiRect::PlacementOf(Object()).rect; }

}  // namespace engine
