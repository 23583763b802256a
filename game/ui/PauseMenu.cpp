/*
 * Turns Escape into one step back through the screens, and stops and restarts game time around the
 * pause menu. OnFrame hands the key to Back, which tries ClosePage, then CloseWindow, then Resume,
 * and calls Pause when none of these applies and the title menu is down. What is open is read from
 * the objects' own active flags, so there is no second record to keep in step. The time hold lives
 * in Session, which Pause and Resume look up on the host and do without when it is absent.
 */
#include "game/ui/PauseMenu.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/replay/KeyBindings.h"
#include "engine/replay/ProblemReporter.h"
#include "engine/ui/UiImage.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/ui/MessageFeed.h"
#include "game/ui/Session.h"

namespace Sim {

void PauseMenu::Declare(engine::Declaration<PauseMenu>& d) {
    d.Field("windows", &PauseMenu::windows)
        .Field("closeWindows", &PauseMenu::closeWindows)
        .Field("pausePanel", &PauseMenu::pausePanel)
        .Field("settingsPage", &PauseMenu::settingsPage)
        .Field("controlsPage", &PauseMenu::controlsPage)
        .Field("titleMenu", &PauseMenu::titleMenu)
        .Field("saveLoad", &PauseMenu::saveLoad)
        .Field("titleScene", &PauseMenu::titleScene)
        .State("_paused", [](const PauseMenu& m) { return engine::Json(m.IsPaused()); })
        .Operation("Back", &PauseMenu::Back)
        .Operation("Pause", &PauseMenu::Pause)
        .Operation("Resume", &PauseMenu::Resume)
        .Operation("Save", &PauseMenu::Save)
        .Operation("OpenSettings", &PauseMenu::OpenSettings)
        .Operation("OpenControls", &PauseMenu::OpenControls)
        .Operation("QuitToTitle", &PauseMenu::QuitToTitle)
        .Operation("Quit", &PauseMenu::Quit)
        .Operation("ReportProblem", &PauseMenu::ReportProblem);
}

// A window can be hidden by switching off its image while its object stays active, so both are
// asked. Without a UiImage, being active is enough.
bool PauseMenu::IsOpen(const engine::GameObject& window) {
    if (!window.ActiveInHierarchy()) return false;
    const auto* image = window.GetComponent<engine::UiImage>();
    return !image || image->enabled;
}

// False while a page is up, because ShowPage hides the panel, though it leaves the Menu hold as it
// was.
bool PauseMenu::IsPaused() const {
    const engine::GameObject* panel = pausePanel.Get();
    return panel && panel->ActiveSelf();
}

void PauseMenu::OnFrame() {
    // While the settings page waits for a key, Escape is its answer, not a step back.
    const auto* bindings = GetHost().FindSystem<engine::KeyBindings>();
    if (bindings && bindings->Capturing()) return;
    if (GetHost().GetInput().GetKeyDown(engine::Key::Escape)) Back();
}

void PauseMenu::Back() {
    // This order matters: with a page up the panel is inactive and IsPaused is false, so without
    // the page test first, Back would go on to Pause instead of returning from the page.
    if (ClosePage() || CloseWindow()) return;
    if (IsPaused()) return Resume();
    if (const engine::GameObject* title = titleMenu.Get(); title && title->ActiveInHierarchy()) return;
    Pause();
}

// A page that goes while it waits for a key stops waiting: keys are translated again.
void PauseMenu::HidePage(engine::GameObject& page) {
    page.SetActive(false);
    if (auto* bindings = GetHost().FindSystem<engine::KeyBindings>()) bindings->SetCapturing(false);
}

bool PauseMenu::ClosePage() {
    for (engine::ObjectRef* page : {&settingsPage, &controlsPage})
        if (engine::GameObject* p = page->Get(); p && p->ActiveSelf()) {
            HidePage(*p);
            // ShowPage hid the panel; without this, closing the page would leave no menu on screen
            // while the Menu hold goes on.
            if (engine::GameObject* panel = pausePanel.Get()) panel->SetActive(true);
            return true;
        }
    return false;
}

bool PauseMenu::CloseWindow() {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const engine::GameObject* window = windows[i].Get();
        if (!window || !IsOpen(*window)) continue;
        // Checked only once an open window is found: with three windows and two bindings, the
        // error comes when the third is the one to close, not at start.
        if (i >= closeWindows.size())
            throw engine::Error("windows[" + std::to_string(i) + "] has no closeWindows binding");
        closeWindows[i].Invoke();
        // One window a press: those further down the list wait for the next Escape.
        return true;
    }
    return false;
}

void PauseMenu::Pause() {
    engine::Require(pausePanel, "pausePanel").SetActive(true);
    if (Session* session = Session::Of(GetHost())) session->SetHeld(GetHost(), Session::Hold::Menu, true);
}

void PauseMenu::Resume() {
    // Resume can be called with a page still up. HidePage is used rather than a plain SetActive so
    // that a key wait on that page ends as well.
    for (engine::ObjectRef* page : {&settingsPage, &controlsPage})
        if (engine::GameObject* p = page->Get(); p && p->ActiveSelf()) HidePage(*p);
    engine::Require(pausePanel, "pausePanel").SetActive(false);
    if (Session* session = Session::Of(GetHost())) session->SetHeld(GetHost(), Session::Hold::Menu, false);
}

void PauseMenu::Save() {
    auto* saves = engine::Require(saveLoad, "saveLoad").GetComponent<SaveLoadSystem>();
    if (!saves) throw engine::MissingReference("saveLoad.SaveLoadSystem");
    saves->SaveAll();
}

void PauseMenu::ShowPage(engine::ObjectRef& page) {
    engine::GameObject& shown = engine::Require(page, "page");
    if (engine::GameObject* panel = pausePanel.Get()) panel->SetActive(false);
    shown.SetActive(true);
}

void PauseMenu::OpenSettings() { ShowPage(settingsPage); }

void PauseMenu::OpenControls() { ShowPage(controlsPage); }

void PauseMenu::QuitToTitle() {
    Save();
    // The session outlives the scene, so the wish set here is still there for TakeTitle after the
    // load.
    if (Session* session = Session::Of(GetHost())) session->WantTitle();
    GetHost().LoadScene(titleScene.empty() ? GetHost().GetSceneName() : titleScene);
}

void PauseMenu::Quit() {
    Save();
    GetHost().RequestQuit();
}

void PauseMenu::ReportProblem() {
    auto* reporter = GetHost().FindSystem<engine::ProblemReporter>();
    ShowMessage(GetHost(), reporter ? reporter->WriteReport(GetHost()) : "This session is not recorded; no report written");
}

}  // namespace Sim
