#pragma once
#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// Escape ("back") and the pause menu. Escape closes the top-most screen: a page of the pause
// menu (settings, controls), then the first open window of `windows` (through the binding
// at the same place in `closeWindows`), then the pause menu itself; with nothing open (and
// the title menu down) it opens the pause menu, which holds game time still until Resume.
// A window is open while its object is active and its image, if any, is drawn.
class PauseMenu : public engine::Component {
    HOMESTEAD_COMPONENT(PauseMenu)
public:
    static void Declare(engine::Declaration<PauseMenu>& d);

    std::vector<engine::ObjectRef> windows;
    std::vector<engine::Binding> closeWindows;
    engine::ObjectRef pausePanel;             // Resume, Settings, Save, Controls, ...
    engine::ObjectRef settingsPage;           // pages over the pause menu: Escape goes back to it
    engine::ObjectRef controlsPage;
    engine::ObjectRef titleMenu;              // while it is up, Escape leaves it be
    engine::ObjectRef saveLoad;               // carries the SaveLoadSystem
    // The scene whose start shows the title menu; none: this one. A scene without the title
    // menu (the Meadow) quits to the one that has it.
    std::string titleScene;

    void OnFrame() override;

    void Back();
    void Pause();
    void Resume();
    void Save();
    void OpenSettings();
    void OpenControls();
    void QuitToTitle();
    void Quit();
    void ReportProblem();

    bool IsPaused() const;
    static bool IsOpen(const engine::GameObject& window);

private:
    void ShowPage(engine::ObjectRef& page);
    bool ClosePage();
    void HidePage(engine::GameObject& page);
    bool CloseWindow();
};

}  // namespace Sim
