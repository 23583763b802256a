#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "game/ui/UrlOpener.h"

namespace engine {
class Log;
}

namespace app {

// Opens the policy pages in the desktop's browser: the address goes to xdg-open as one
// argument of its own (posix_spawn, never a shell). Without a display, or without xdg-open,
// the address goes to the log instead, so the player can still copy it from there.
class BrowserOpener : public Sim::UrlOpener {
public:
    // program is looked up on PATH; display says whether a desktop could show a browser.
    BrowserOpener(engine::Log& log, bool display, std::string program = "xdg-open");
    ~BrowserOpener() override;

    // Whether this process draws on a desktop: a display server is named and SDL's video is
    // not its offscreen or dummy driver.
    static bool DisplayAvailable();

    void Show(const std::string& url) override;
    // Collects the helpers that have finished, so none lingers as a zombie.
    void BeginFrame(engine::Host&) override { Reap(); }

private:
    void Reap();

    engine::Log& _log;
    bool _display;
    std::string _program;
    std::vector<pid_t> _running;
};

}  // namespace app
