#include "game/ui/UIAnimatedWindow.h"

#include "engine/animation/Animator.h"
#include "engine/core/Host.h"

namespace Sim {

void UIAnimatedWindow::Declare(engine::Declaration<UIAnimatedWindow>& d) {
    DeclareWindow(d);
    d.Operation("OnOpenEnd", &UIAnimatedWindow::OnOpenEnd).Operation("OnCloseEnd", &UIAnimatedWindow::OnCloseEnd);
}

void UIAnimatedWindow::OnCreate() {
    _animator = Object().GetComponentRef<engine::Animator>();
    if (!_animator)
        GetLog().Line(GetHost().Describe(*this) + ": no Animator on the window; its content hides only on OnCloseEnd");
    Setup();
    AddShowListener([this] { OnShowWindow(); });
    AddHideListener([this] { OnHideWindow(); });
}

void UIAnimatedWindow::Fire(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void UIAnimatedWindow::OnShowWindow() {
    Fire("Open");
    ShowContent();
}

// The content stays while the closing animation plays.
void UIAnimatedWindow::OnHideWindow() { Fire("Close"); }

void UIAnimatedWindow::OnOpenEnd() { GetLog().Line("OnOpened"); }

void UIAnimatedWindow::OnCloseEnd() {
    GetLog().Line("OnClosed");
    HideContent();
}

}  // namespace Sim
