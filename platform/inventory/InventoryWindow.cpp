/*
 * Runs a window's open state and its events. Show and Hide change the state, play a sound and
 * raise an event; showing or hiding the content is itself a listener, added in OnCreate after
 * Setup has looked for the visuals handler. Each frame the toggle key, if there is one, flips the
 * state.
 */
#include "platform/inventory/InventoryWindow.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"

namespace platform {

void InventoryWindow::Show() {
    if (open) return;
    // Set before the event is raised, so a handler that calls Show again returns at once instead
    // of recursing.
    open = true;
    if (auto* audio = engine::AudioSystem::Of(GetHost())) audio->Play(openSound);
    Raise(onShown, _showListeners);
}

void InventoryWindow::Hide() {
    if (!open) return;
    open = false;
    if (auto* audio = engine::AudioSystem::Of(GetHost())) audio->Play(closeSound);
    Raise(onHidden, _hideListeners);
}

void InventoryWindow::Toggle() { open ? Hide() : Show(); }

void InventoryWindow::SetChildrenActive(bool active) {
    // Handles, not the child list itself: a child's activation steps may change the hierarchy.
    const engine::GameObject::ChildList children = Object().Children();
    // A handle gives null once its object is gone, for instance when an earlier child's activation
    // removed it.
    for (const engine::ObjectRef& child : children)
        if (engine::GameObject* o = child.Get()) o->SetActive(active);
}

void InventoryWindow::ShowContent() {
    if (WindowVisuals* visuals = Visuals())
        visuals->ShowVisuals();
    else
        SetChildrenActive(true);
}

void InventoryWindow::HideContent() {
    if (WindowVisuals* visuals = Visuals())
        visuals->HideVisuals();
    else
        SetChildrenActive(false);
}

// These listeners are added first, so the content has changed before listeners added later run;
// the scene's bindings still come ahead of both.
void InventoryWindow::OnCreate() {
    Setup();
    AddShowListener([this] { ShowContent(); });
    AddHideListener([this] { HideContent(); });
}

void InventoryWindow::OnFrame() {
    if (_toggleKey && GetHost().GetInput().GetKeyDown(*_toggleKey)) Toggle();
}

void InventoryWindow::Setup() {
    _visuals = Object().GetComponentRef<WindowVisuals>();
    // Cleared first so that running Setup again with an empty or unknown name leaves no old key
    // behind.
    _toggleKey.reset();
    if (toggleKey.empty()) return;
    _toggleKey = engine::KeyFromName(toggleKey);
    if (!_toggleKey) GetLog().Line(GetHost().Describe(*this) + ": toggleKey: no key named \"" + toggleKey + "\"");
}

void InventoryWindow::Raise(const std::vector<engine::Binding>& bindings,
                            const std::vector<std::function<void()>>& listeners) {
    // Copies: a handler may subscribe more or rebind while the event runs.
    const auto boundNow = bindings;
    const auto listenersNow = listeners;
    // Bindings run before listeners, each in the order it was added, and unset bindings are
    // skipped.
    for (const engine::Binding& b : boundNow)
        if (b) GetHost().Guard(*this, "window event", [&] { b.Invoke(); });
    for (const auto& listener : listenersNow) GetHost().Guard(*this, "window event", listener);
}

}  // namespace platform
