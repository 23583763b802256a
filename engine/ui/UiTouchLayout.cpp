#include "engine/ui/UiTouchLayout.h"

#include "engine/scene/Host.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiTouchLayout::Declare(Declaration<UiTouchLayout>& d) {
    d.Field("hidden", &UiTouchLayout::hidden)
        .Field("size", &UiTouchLayout::size)
        .Field("offset", &UiTouchLayout::offset)
        .Field("scale", &UiTouchLayout::scale);
}

// Asked for every interface object at each placement and pointer test: the touch mode is
// looked at first, so that a game played with the mouse never searches an object's components.
const UiTouchLayout* UiTouchLayout::ActiveOn(const GameObject& object) {
    const auto* ui = object.GetHost().FindSystem<UiSystem>();
    if (!ui || ui->TouchControlPixels() <= 0) return nullptr;
    return object.GetComponent<UiTouchLayout>();
}

}  // namespace engine
