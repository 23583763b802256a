#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"
#include "engine/input/Input.h"
#include "platform/inventory/WindowVisuals.h"

namespace platform {

// A window of the inventory screens: a panel whose content, its child objects, is shown and
// hidden. Show and Hide change the open state and raise the show or hide event: the scene's
// bindings (`onShown`, `onHidden`), then the listeners code added. A plain window answers
// its own events by showing or hiding its content (through its visuals handler when it has
// one, else by activating or deactivating all its children); a derived window that wants
// its own timing (an animated one) runs Setup instead of this OnCreate and subscribes itself.
// The window's own object stays active, so `toggleKey` (a key name, e.g. "I") keeps working.
class InventoryWindow : public engine::Component {
    HOMESTEAD_COMPONENT(InventoryWindow)
public:
    static void Declare(engine::Declaration<InventoryWindow>& d) { DeclareWindow(d); }
    // The window's fields and operations, for the declarations of derived windows too.
    template <class T>
    static void DeclareWindow(engine::Declaration<T>& d) {
        d.Field("open", &InventoryWindow::open)
            .Field("toggleKey", &InventoryWindow::toggleKey)
            .Field("onShown", &InventoryWindow::onShown)
            .Field("onHidden", &InventoryWindow::onHidden)
            .Field("openSound", &InventoryWindow::openSound)
            .Field("closeSound", &InventoryWindow::closeSound)
            .Operation("Show", &InventoryWindow::Show)
            .Operation("Hide", &InventoryWindow::Hide)
            .Operation("Toggle", &InventoryWindow::Toggle);
    }

    // Whether the window counts as open; scene data gives the state the content starts in.
    bool open = false;
    std::string toggleKey;
    std::vector<engine::Binding> onShown;
    std::vector<engine::Binding> onHidden;
    // Heard when the window opens and closes, by name; empty: silent.
    std::string openSound = "window_open";
    std::string closeSound = "window_close";

    // Nothing happens when the window already is in that state.
    void Show();
    void Hide();
    void Toggle();
    bool IsOpen() const { return open; }

    void AddShowListener(std::function<void()> listener) { _showListeners.push_back(std::move(listener)); }
    void AddHideListener(std::function<void()> listener) { _hideListeners.push_back(std::move(listener)); }

    // The visuals handler found at set-up; null when the window has none.
    WindowVisuals* Visuals() const { return _visuals.Get(); }
    void SetChildrenActive(bool active);
    // The content through the visuals handler when there is one, else the children.
    void ShowContent();
    void HideContent();

    void OnCreate() override;
    void OnFrame() override;

protected:
    // The window's own set-up: finds its visuals handler and its toggle key.
    void Setup();

private:
    void Raise(const std::vector<engine::Binding>& bindings, const std::vector<std::function<void()>>& listeners);

    engine::ComponentRef<WindowVisuals> _visuals;
    std::optional<engine::Key> _toggleKey;
    std::vector<std::function<void()>> _showListeners, _hideListeners;
};

}  // namespace platform
