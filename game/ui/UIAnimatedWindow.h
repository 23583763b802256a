#pragma once
#include "engine/data/Declaration.h"
#include "platform/inventory/InventoryWindow.h"

namespace engine {
class Animator;
}

namespace Sim {

// A window that plays an opening and a closing animation: showing it makes the content
// visible at once and fires "Open"; hiding fires "Close", and the content goes only when
// the closing animation's end event calls OnCloseEnd.
class UIAnimatedWindow : public platform::InventoryWindow {
    HOMESTEAD_COMPONENT(UIAnimatedWindow)
public:
    static void Declare(engine::Declaration<UIAnimatedWindow>& d);

    void OnCreate() override;

    void OnShowWindow();
    void OnHideWindow();
    // Called by the end events of the two animations.
    void OnOpenEnd();
    void OnCloseEnd();

private:
    void Fire(const char* trigger);

    engine::ComponentRef<engine::Animator> _animator;
};

}  // namespace Sim
