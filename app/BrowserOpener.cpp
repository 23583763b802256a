/*
 * Hands a web address to a helper process and keeps only its process id. Show puts the id in
 * _running, and Reap takes out the ids of helpers that have exited, on each frame and once more on
 * destruction, without waiting for one that still runs.
 */
#include "app/BrowserOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

extern char** environ;

namespace app {

BrowserOpener::BrowserOpener(engine::Log& log, bool display, std::string program)
    : _log(log), _display(display), _program(std::move(program)) {}

BrowserOpener::~BrowserOpener() { Reap(); }

bool BrowserOpener::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    // The name is null until SDL's video has started; until then the environment alone decides.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

void BrowserOpener::Show(const std::string& url) {
    if (!_display) {
        _log.Line("No display to open a browser on; the page is " + url);
        return;
    }
    // argv wants pointers to writable characters, so it gets copies that live until the call
    // returns.
    std::string program = _program;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    // The helper and the browser it starts get none of the game's open files (the log, a
    // save being written): only the standard streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        _log.Line("Cannot start " + _program + " (" + std::strerror(error) + "); the page is " + url);
        return;
    }
    _running.push_back(pid);
}

void BrowserOpener::Reap() {
    std::erase_if(_running, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running and keeps the entry; ECHILD means there is no such
        // child left to wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace app
