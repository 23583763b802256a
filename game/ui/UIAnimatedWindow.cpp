/*
 * Ties a window's show and hide events, through listeners added in OnCreate, to animator triggers.
 * Showing reveals the content straight away, while hiding only starts the closing animation and
 * leaves HideContent to OnCloseEnd, so the content does not vanish before the animation has
 * played.
 */
#include "game/ui/UIAnimatedWindow.h"

#include "engine/scene/Host.h"

namespace Sim {

void UIAnimatedWindow::Declare(engine::Declaration<UIAnimatedWindow>& d) {
    DeclareWindow(d);
    d.Operation("OnOpenEnd", &UIAnimatedWindow::OnOpenEnd).Operation("OnCloseEnd", &UIAnimatedWindow::OnCloseEnd);
}

void UIAnimatedWindow::OnCreate() {
    _animator = Object().GetComponentRef<engine::Animator>();
    Setup();
    AddShowListener([this] { OnShowWindow(); });
    AddHideListener([this] { OnHideWindow(); });
}

void UIAnimatedWindow::OnShowWindow() {
    Fire("Open");
    ShowContent();
}

void UIAnimatedWindow::OnHideWindow() { Fire("Close"); }

// Nothing is left to do but log, since OnShowWindow has already shown the content.
void UIAnimatedWindow::OnOpenEnd() { GetLog().Line("OnOpened"); }

void UIAnimatedWindow::OnCloseEnd() {
    GetLog().Line("OnClosed");
    HideContent();
}

void UIAnimatedWindow::Fire(const char* trigger) {
    engine::Animator* animator = _animator.Get();
    // Asked first: the animator would report a missing trigger, and this window reports nothing.
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

}  // namespace Sim
