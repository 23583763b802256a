/*
 * Keeps an image's picture name valid before anything draws it, and answers whether and where the
 * image shows.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiImage::Declare(Declaration<UiImage>& d) {
    d.Field("enabled", &UiImage::enabled)
        .Field("picture", &UiImage::picture)
        .Field("color", &UiImage::color)
        .Field("blocksPointer", &UiImage::blocksPointer);
}

std::string_view UiImage::PictureToDraw() const {
    return TemplateLibrary::IsValidName(picture) ? std::string_view(picture) : std::string_view();
}

// Cleans the name loaded with the scene, so a bad one is logged once here; names that code assigns
// later are still filtered by PictureToDraw at each use.
void UiImage::OnCreate() {
    if (picture.empty() || TemplateLibrary::IsValidName(picture)) return;
    GetLog().Line(GetHost().Describe(*this) + ": picture: \"" + picture + "\" is not a picture name");
    picture.clear();
}

bool UiImage::IsDrawn() const { return enabled && Object().ActiveInHierarchy(); }

ScreenRect UiImage::GetScreenRect() const { return UiRect::PlacementOf(Object()).rect; }

}  // namespace engine
