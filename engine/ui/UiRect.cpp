/*
 * Computes where an interface object lies on the screen from its anchors, pivot, size and touch
 * layout. Nothing is cached: PlacementOf climbs to the nearest canvas or rectangle and recurses
 * from there, so a query costs more the deeper the object sits. Code that walks a whole tree calls
 * Place with the parent's placement instead and avoids the climb.
 */
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

#include "engine/scene/Host.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTouchLayout.h"

namespace engine {

void UiRect::Declare(Declaration<UiRect>& d) {
    d.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("size", &UiRect::size)
        .Field("position", &UiRect::position)
        .State("_screenRect", [](const UiRect& r) {
            const ScreenRect s = r.GetScreenRect();
            return Json::array({s.min.x, s.min.y, s.size.x, s.size.y});
        });
}

ScreenRect UiRect::GetScreenRect() const { return PlacementOf(Object()).rect; }

ScreenRect UiRect::PlaceIn(const UiPlacement& parent, glm::vec2 ownSize, glm::vec2 ownPosition) const {
    const ScreenRect& p = parent.rect;
    // Example: in a 1280x720 parent of scale 2, anchors and pivot (1, 0), size (100, 50) and
    // position (-10, 10) give a span of 0 at (1280, 0), an extent of (200, 100), a pivot point of
    // (1260, 20) and so a minimum corner of (1060, 20).
    const glm::vec2 spanMin = p.min + anchorMin * p.size;
    const glm::vec2 span = (anchorMax - anchorMin) * p.size;
    // A negative size would turn the rectangle inside out; it shrinks to nothing instead.
    const glm::vec2 extent = glm::max(span + ownSize * parent.scale, glm::vec2(0));
    const glm::vec2 pivotPoint = spanMin + pivot * span + ownPosition * parent.scale;
    return {pivotPoint - pivot * extent, extent};
}

glm::vec2 UiRect::LaidOutSize() const {
    const UiTouchLayout* touch = UiTouchLayout::ActiveOn(Object());
    if (!touch) return size;
    // Each axis falls back on its own, so a touch layout may override the width and leave the
    // height.
    const glm::vec2 ownSize(touch->size.x > 0 ? touch->size.x : size.x, touch->size.y > 0 ? touch->size.y : size.y);
    return ownSize * Grow(touch);
}

// A missing layout or a scale of 0 or less means no growth, so the factor stays positive.
float UiRect::Grow(const UiTouchLayout* touch) { return touch && touch->scale > 0 ? touch->scale : 1; }

UiPlacement UiRect::PlaceWithin(const UiPlacement& parent) const {
    const UiTouchLayout* touch = UiTouchLayout::ActiveOn(Object());
    if (!touch) return {PlaceIn(parent, size, position), parent.scale, true};
    // Grown as a whole: its own size and its children's units, while it stays where it was put.
    return {PlaceIn(parent, LaidOutSize(), position + touch->offset), parent.scale * Grow(touch), true};
}

UiPlacement UiRect::Place(const GameObject& object, const UiPlacement& parent, glm::vec2 screen) {
    // The canvas is tested first: on an object with both components the UiRect has no effect.
    if (const auto* canvas = object.GetComponent<UiCanvas>()) return {{{0, 0}, screen}, canvas->ScaleFor(screen), true};
    if (const auto* rect = object.GetComponent<UiRect>()) return rect->PlaceWithin(parent);
    return {};
}

UiPlacement UiRect::ParentPlacement(const GameObject& object, glm::vec2 screen) {
    for (const GameObject* a = object.Parent(); a; a = a->Parent())
        if (a->GetComponent<UiCanvas>() || a->GetComponent<UiRect>()) return PlacementOf(*a);
    return {{{0, 0}, screen}, 1, true};
}

UiPlacement UiRect::PlacementOf(const GameObject& object) {
    const glm::vec2 screen = UiSystem::ScreenSizeOf(object.GetHost());
    return Place(object, ParentPlacement(object, screen), screen);
}

}  // namespace engine
