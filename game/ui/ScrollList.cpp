#include "game/ui/ScrollList.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Host.h"
#include "engine/ui/UiRect.h"
#include "game/ui/StackLayout.h"

namespace Sim {

void ScrollList::Declare(engine::Declaration<ScrollList>& d) {
    d.Field("content", &ScrollList::content)
        .Field("bar", &ScrollList::bar)
        .Field("step", &ScrollList::step)
        .State("_offset", &ScrollList::_offset)
        .Operation("ScrollTo", &ScrollList::ScrollTo);
}

float ScrollList::MostOffset() const {
    const engine::GameObject* list = content.Get();
    const auto* layout = list ? list->GetComponent<StackLayout>() : nullptr;
    const auto* window = Object().GetComponent<engine::UiRect>();
    if (!layout || !window) return 0;
    return std::max(0.0f, layout->Extent() - window->GetScreenRect().size.y / engine::UiRect::PlacementOf(Object()).scale);
}

void ScrollList::ScrollTo(float offset) { _offset = std::clamp(offset, 0.0f, MostOffset()); }

void ScrollList::OnAfterFrame() {
    Steer();
    ScrollTo(_offset);  // the list may have grown or shrunk since
    Place();
}

void ScrollList::Steer() {
    const auto* window = Object().GetComponent<engine::UiRect>();
    if (!window || !Object().ActiveInHierarchy()) return;
    const engine::Input& input = GetHost().GetInput();
    const glm::vec2 pointer = input.PointerPosition();
    const bool over = window->GetScreenRect().Contains(pointer);
    const float scale = engine::UiRect::PlacementOf(Object()).scale;
    // A notch up (towards the top of the list) brings the earlier entries back.
    if (over) _offset -= input.GetAxis("Scroll") * step;
    if (input.GetPointerButtonDown(0) && over) {
        _dragging = true;
        _dragFromY = pointer.y;
        _dragFromOffset = _offset;
    }
    if (!input.GetPointerButton(0)) _dragging = false;
    // The list follows the pointer: pulled up, it shows what comes further down.
    if (_dragging && scale > 0) _offset = _dragFromOffset + (pointer.y - _dragFromY) / scale;
}

void ScrollList::Place() {
    engine::GameObject* list = content.Get();
    auto* listRect = list ? list->GetComponent<engine::UiRect>() : nullptr;
    const auto* layout = list ? list->GetComponent<StackLayout>() : nullptr;
    if (!listRect || !layout) return;
    const float extent = layout->Extent();
    // Only the height is the window's to set: the scene lays the list out across.
    listRect->anchorMin.y = listRect->anchorMax.y = 1;
    listRect->pivot.y = 1;
    listRect->size.y = extent;
    listRect->position.y = _offset;
    engine::GameObject* thumb = bar.Get();
    auto* thumbRect = thumb ? thumb->GetComponent<engine::UiRect>() : nullptr;
    if (!thumbRect) return;
    const float most = MostOffset();
    thumb->SetActive(most > 0);
    if (most <= 0 || extent <= 0) return;
    const float window = extent - most;  // the window's height in canvas units
    thumbRect->anchorMin = thumbRect->anchorMax = {1, 1};
    thumbRect->pivot = {1, 1};
    thumbRect->size.y = window * window / extent;
    thumbRect->position = {0, -_offset * window / extent};
}

}  // namespace Sim
