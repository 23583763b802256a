/*
 * Walks the trees that hold a canvas to find what lies under the pointer, which areas take it,
 * which button shows a text and what to draw. Every walk skips an invisible object with its whole
 * subtree, places the rest with UiRect::Place and hands that placement down, so drawing and
 * pointer tests agree on positions. Frame refreshes the canvas scales before it tests the pointer,
 * and a press marks one button as held until the pointer button is up. The root list is a scratch
 * vector shared by all queries.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTouchLayout.h"

namespace engine {

namespace {

// False drops the object's whole subtree in every walk, so hiding a panel in the touch layout also
// hides what it contains.
bool Visible(const GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) return false;
    const UiTouchLayout* touch = UiTouchLayout::ActiveOn(o);
    return !touch || !touch->hidden;
}

// Whether the object itself stands in the pointer's way where it is placed.
bool BlocksPointer(const GameObject& o) {
    // An enabled image that lets presses through does not decide alone: with a button on the same
    // object the next test still blocks. A button without an image blocks too, while one whose
    // image is disabled does not.
    const auto* image = o.GetComponent<UiImage>();
    if (image && image->enabled && image->blocksPointer) return true;
    return o.GetComponent<UiButton>() && (!image || image->enabled);
}

bool TakesPointer(const GameObject& o, const UiPlacement& at, glm::vec2 point) {
    return at.placed && at.rect.Contains(point) && BlocksPointer(o);
}

// The clip a masked object gives its children: its rectangle, within any clip above it.
const ScreenRect* ClipForChildren(const GameObject& o, const UiPlacement& own, const ScreenRect* clip, ScreenRect& scratch) {
    const auto* mask = o.GetComponent<UiMask>();
    // An unplaced object has no rectangle to clip to, so its mask is ignored and the outer clip
    // passes through. The result may point into the caller's `scratch`, which must outlive the
    // walk of the children.
    if (!mask || !mask->enabled || !own.placed) return clip;
    scratch = clip ? Overlap(*clip, own.rect) : own.rect;
    return &scratch;
}

// Depth-first from the top of the drawing down: children after their parent in draw order
// are above it, later siblings above earlier ones. Outside a mask nothing below it is hit.
GameObject* TopmostAt(GameObject& o, const UiPlacement& parent, glm::vec2 screen, glm::vec2 point, const ScreenRect* clip) {
    if (!Visible(o)) return nullptr;
    const UiPlacement own = UiRect::Place(o, parent, screen);
    // An object without a rectangle passes on its parent's placement, so plain grouping objects do
    // not disturb the layout; UiRect::ParentPlacement skips them in the same way.
    const UiPlacement& forChildren = own.placed ? own : parent;
    ScreenRect scratch;
    const ScreenRect* inner = ClipForChildren(o, own, clip, scratch);
    const auto& children = o.Children();
    if (!inner || inner->Contains(point))
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* child = it->Get())
                if (GameObject* hit = TopmostAt(*child, forChildren, screen, point, inner)) return hit;
    // Reached only when no child was hit. The clip needs no test here, because the parent descends
    // only if the point is inside it.
    return TakesPointer(o, own, point) ? &o : nullptr;
}

// The rectangle of the object and of everything under it that takes the pointer, each cut
// to the masks above it; what a mask hides wholly is left out.
void CollectPointerAreas(const GameObject& o, const UiPlacement& parent, glm::vec2 screen, const ScreenRect* clip,
                         std::vector<ScreenRect>& out) {
    if (!Visible(o)) return;
    const UiPlacement own = UiRect::Place(o, parent, screen);
    if (own.placed && BlocksPointer(o)) {
        const ScreenRect seen = clip ? Overlap(*clip, own.rect) : own.rect;
        if (seen.size.x > 0 && seen.size.y > 0) out.push_back(seen);
    }
    ScreenRect scratch;
    const ScreenRect* inner = ClipForChildren(o, own, clip, scratch);
    // Overlapping an empty clip with anything stays empty, so nothing further down could add an
    // area.
    if (inner && !(inner->size.x > 0 && inner->size.y > 0)) return;
    for (const ObjectRef& child : o.Children())
        if (const GameObject* c = child.Get()) CollectPointerAreas(*c, own.placed ? own : parent, screen, inner, out);
}

// The buttons that carry a visible text, in draw order, each with the middle of its rectangle.
void ButtonsShowing(const GameObject& o, const UiPlacement& parent, glm::vec2 screen, std::string_view text,
                    std::vector<std::pair<const UiButton*, glm::vec2>>& out) {
    // Masks are not considered in this walk; ControlShowing later drops buttons whose middle
    // cannot be hit.
    if (!Visible(o)) return;
    const UiPlacement own = UiRect::Place(o, parent, screen);
    // The text must match exactly. The point comes from the button's rectangle, not the label's,
    // as the label may be a small child off to one side.
    if (const auto* shown = o.GetComponent<UiText>(); shown && shown->text == text)
        if (const UiButton* button = o.GetComponentInParent<UiButton>())
            if (const auto* rect = button->Object().GetComponent<UiRect>())
                out.emplace_back(button, rect->GetScreenRect().Center());
    for (const ObjectRef& child : o.Children())
        if (const GameObject* c = child.Get()) ButtonsShowing(*c, own.placed ? own : parent, screen, text, out);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void CollectFrom(const GameObject& o, const UiPlacement& parent, glm::vec2 screen, const ScreenRect* clip,
                 std::vector<UiDrawItem>& out) {
    if (!Visible(o)) return;
    const UiPlacement own = UiRect::Place(o, parent, screen);
    // Wholly outside the clip: not drawn (its children may still show, as it does not clip them).
    const ScreenRect seen = clip ? Overlap(*clip, own.rect) : own.rect;
    // Without a clip even a rectangle of size 0 counts as shown, so a text on it is still drawn;
    // under a clip it is left out.
    const bool shown = own.placed && (!clip || (seen.size.x > 0 && seen.size.y > 0));
    if (shown) {
        const std::size_t first = out.size();
        const auto* image = o.GetComponent<UiImage>();
        if (image && image->enabled) {
            UiDrawItem item{own.rect, image, nullptr, image->color, image->PictureToDraw(), 0, false, {}};
            if (const auto* button = o.GetComponent<UiButton>()) {
                // The tint multiplies the image's colour: a red of 0.5 under a pressed tint of
                // 0.75 draws as 0.375.
                item.color = Multiply(image->color, button->Tint());
                item.picture = button->PictureFor(*image);
            }
            out.push_back(item);
        }
        // Added after the image, so a text lies above the image of its own object.
        if (const auto* text = o.GetComponent<UiText>())
            out.push_back({own.rect, nullptr, text, text->color, {}, text->size * own.scale, false, {}});
        // Marks only the items this object added, from `first` on; the children mark their own.
        // The clip is the one from above, not this object's own mask, and is copied because it may
        // live in a caller's stack frame.
        if (clip)
            for (std::size_t i = first; i < out.size(); ++i) out[i].clipped = true, out[i].clip = *clip;
    }
    ScreenRect scratch;
    const ScreenRect* inner = ClipForChildren(o, own, clip, scratch);
    for (const ObjectRef& child : o.Children())
        if (const GameObject* c = child.Get()) CollectFrom(*c, own.placed ? own : parent, screen, inner, out);
}

UiPlacement ScreenPlacement(glm::vec2 screen) { return {{{0, 0}, screen}, 1, true}; }

}  // namespace

glm::vec2 UiSystem::ScreenSizeOf(const Host& host) {
    const Screen* screen = Screen::Of(host);
    return screen ? glm::vec2(screen->Width(), screen->Height()) : kDefaultScreenSize;
}

GameObject* UiSystem::WidgetAt(glm::vec2 point) const {
    const glm::vec2 screen = ScreenSizeOf(_host);
    const auto& roots = InterfaceRoots();
    // Roots are in draw order, so going backwards meets the top-most tree first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = TopmostAt(**it, ScreenPlacement(screen), screen, point, nullptr)) return hit;
    return nullptr;
}

std::vector<ScreenRect> UiSystem::PointerAreas() const {
    const glm::vec2 screen = ScreenSizeOf(_host);
    std::vector<ScreenRect> areas;
    for (const GameObject* root : InterfaceRoots()) CollectPointerAreas(*root, ScreenPlacement(screen), screen, nullptr, areas);
    return areas;
}

std::optional<glm::vec2> UiSystem::ControlShowing(std::string_view text, std::string_view within) const {
    const glm::vec2 screen = ScreenSizeOf(_host);
    std::vector<std::pair<const UiButton*, glm::vec2>> found;
    for (const GameObject* root : InterfaceRoots()) ButtonsShowing(*root, ScreenPlacement(screen), screen, text, found);
    // Starts at the parent, so a button that itself bears the name does not count as below it. An
    // empty name accepts every button.
    auto below = [&](const GameObject& o) {
        for (const GameObject* a = o.Parent(); a; a = a->Parent())
            if (a->Name() == within) return true;
        return within.empty();
    };
    // From the top down. A button that is covered, masked at its middle or not interactable is
    // passed over, and the next one below is tried.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (!below(it->first->Object())) continue;
        const GameObject* hit = WidgetAt(it->second);
        if (it->first->interactable && hit && hit->GetComponentInParent<UiButton>() == it->first) return it->second;
    }
    return std::nullopt;
}

void UiSystem::Collect(std::vector<UiDrawItem>& out) const {
    const glm::vec2 screen = ScreenSizeOf(_host);
    for (const GameObject* root : InterfaceRoots()) CollectFrom(*root, ScreenPlacement(screen), screen, nullptr, out);
}

void UiSystem::AddCanvas(ObjectRef canvas) { _canvases.push_back(canvas); }

void UiSystem::RemoveCanvas(const GameObject& canvas) {
    // Also drops references whose object is already gone.
    std::erase_if(_canvases, [&](const ObjectRef& c) { return c.Get() == &canvas || !c; });
}

// The returned list is overwritten by the next call, so a caller must finish its loop before
// anything else asks for the roots. ControlShowing does so: its WidgetAt calls come after the
// walk.
const std::vector<GameObject*>& UiSystem::InterfaceRoots() const {
    _roots.clear();
    for (const ObjectRef& canvas : _canvases) {
        GameObject* top = canvas.Get();
        if (!top) continue;
        while (top->Parent()) top = top->Parent();
        // Two canvases in one tree give one root; otherwise the tree would be walked, and drawn,
        // twice.
        if (std::find(_roots.begin(), _roots.end(), top) == _roots.end()) _roots.push_back(top);
    }
    if (_roots.size() < 2) return _roots;
    // Several trees: draw order is the order of the scene's roots (without walking them: a
    // world has hundreds of thousands, and this runs on every pointer test).
    std::sort(_roots.begin(), _roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->RootOrder() < b->RootOrder(); });
    return _roots;
}

// Clamping before the division keeps the factor between 0.5 and 2: a stored 500 gives 2, a stored
// 10 gives 0.5, and a missing value gives 1.
void UiSystem::ApplyInterfaceScale(Host& host) {
    // Percent, as the settings screen stores it; the store may hold anything.
    const float scale = float(std::clamp(host.GetSettings().GetInt(kInterfaceScaleKey, 100), 50, 200)) / 100.0f;
    for (const ObjectRef& ref : _canvases)
        if (GameObject* o = ref.Get())
            if (auto* canvas = o->GetComponent<UiCanvas>()) {
                canvas->SetInterfaceScale(scale);
                canvas->SetTouchControlPixels(_touchControlPixels);
            }
}

void UiSystem::Frame(Host& host, float) {
    ApplyInterfaceScale(host);
    Input& input = host.GetInput();
    // Runs every frame before the early returns below, so a button loses its pressed look even if
    // the pointer has moved off it.
    if (!input.GetPointerButton(0)) ReleaseHeld();
    if (!input.GetPointerButtonDown(0)) return;
    GameObject* hit = WidgetAt(input.PointerPosition());
    // A press that misses the interface is not consumed and stays available to the rest of the
    // game.
    if (!hit) return;
    // Consumed before looking for a button, so a plain panel or a disabled button also keeps the
    // press from the world.
    input.ConsumePointer();
    UiButton* button = hit->GetComponentInParent<UiButton>();
    if (!button || !button->interactable) return;
    // Only one button can be remembered, so an earlier one still marked as held is cleared before
    // `_held` is replaced.
    ReleaseHeld();
    _held = button->Object().Ref();
    button->SetHeld(true);
    // Comes last: the button already counts as held when its callbacks run, and nothing afterwards
    // uses `button` or `hit`, which a callback may have destroyed.
    button->Press();
}

void UiSystem::SceneUnloaded(Host&) {
    _held = {};
    std::erase_if(_canvases, [](const ObjectRef& c) { return !c; });
}

void UiSystem::ReleaseHeld() {
    // Looked up afresh through the reference, as the object or its button may have gone since the
    // press.
    if (GameObject* o = _held.Get())
        if (auto* button = o->GetComponent<UiButton>()) button->SetHeld(false);
    _held = {};
}

}  // namespace engine
