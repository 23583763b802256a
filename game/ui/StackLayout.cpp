/*
 * Walks the children in order and hangs each below the last, while Extent repeats the walk to
 * measure the height. Both must skip the same children, so RoomTaker decides for both.
 */
#include "game/ui/StackLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace Sim {

namespace {
engine::UiRect* RoomTaker(engine::GameObject& child) {
    if (!child.ActiveSelf() || child.IsDestroyRequested()) return nullptr;
    return child.GetComponent<engine::UiRect>();
}
}  // namespace

void StackLayout::Declare(engine::Declaration<StackLayout>& d) { d.Field("spacing", &StackLayout::spacing).Field("padding", &StackLayout::padding); }

void StackLayout::OnAfterFrame() {
    float offset = padding;
    const engine::GameObject& list = Object();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        engine::UiRect* rect = RoomTaker(list.Child(i));
        if (!rect) continue;
        // Screen y grows upwards: the first child hangs from the top edge.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->position = {0, -offset};
        // With padding 10, spacing 4 and heights 20 and 30, the children land at -10 and -34.
        offset += rect->LaidOutSize().y + spacing;
    }
}

float StackLayout::Extent() const {
    float extent = padding;
    // Spacing is added only from the second child on: padding 10, spacing 4 and heights 20 and 30
    // give 64. With no children the padding alone is returned.
    int counted = 0;
    const engine::GameObject& list = Object();
    for (std::size_t i = 0; i < list.ChildCount(); ++i)
        if (const engine::UiRect* rect = RoomTaker(list.Child(i))) extent += rect->LaidOutSize().y + (counted++ ? spacing : 0);
    return extent;
}

}  // namespace Sim
