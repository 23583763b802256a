#include "game/ui/StackLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace Sim {

void StackLayout::Declare(engine::Declaration<StackLayout>& d) { d.Field("spacing", &StackLayout::spacing); }

void StackLayout::OnAfterFrame() {
    float offset = 0;
    const engine::GameObject& list = Object();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        engine::GameObject& child = list.Child(i);
        auto* rect = child.GetComponent<engine::UiRect>();
        if (!rect || !child.ActiveSelf() || child.IsDestroyRequested()) continue;
        // Screen y grows upwards: the first child hangs from the top edge.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->position = {0, -offset};
        offset += rect->size.y + spacing;
    }
}

}  // namespace Sim
