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

const UiTouchLayout* UiTouchLayout::ActiveOn(const GameObject& object) {
    const auto* layout = object.GetComponent<UiTouchLayout>();
    if (!layout) return nullptr;
    const auto* ui = object.GetHost().FindSystem<UiSystem>();
    return ui && ui->TouchControlPixels() > 0 ? layout : nullptr;
}

}  // namespace engine
