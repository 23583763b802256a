#pragma once
#include "engine/animation/Animator.h"
#include "engine/scene/Declaration.h"
#include "platform/inventory/InventoryWindow.h"

namespace Sim {

// A window that plays an opening and a closing animation: showing it makes the content
// visible at once and fires "Open"; hiding it fires "Close" and leaves the content visible
// until the closing animation's end event calls OnCloseEnd. The state machine lives on the
// window's own object; its animations' end events call OnOpenEnd and OnCloseEnd.
class UIAnimatedWindow : public platform::InventoryWindow {
    HOMESTEAD_COMPONENT(UIAnimatedWindow)
public:
    static void Declare(engine::Declaration<UIAnimatedWindow>& d);

    void OnCreate() override;
    void OnOpenEnd();
    void OnCloseEnd();

private:
    void OnShowWindow();
    void OnHideWindow();
    // A state machine without the trigger plays nothing; the window still works.
    void Fire(const char* trigger);

    engine::ComponentRef<engine::Animator> _animator;
};

}  // namespace Sim
