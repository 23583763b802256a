/*
 * Turns key presses into overlay toggles and a changed full-screen setting, then brings the window
 * in line with the stored settings once a frame. F11 does not touch the window itself: it writes
 * the setting, and Apply, run after the keys, picks it up in the same frame, just as it does a
 * change made elsewhere. The values last applied are remembered so that the window's setters run
 * when something differs, not each frame.
 */
#include "app/input/WindowControls.h"

#include "app/DrawSystem.h"
#include "app/input/InputMapper.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/ui/GameSettings.h"

namespace app {

void WindowControls::Frame(engine::Host& host, float) {
    const engine::Input& input = host.GetInput();
    if (input.GetKeyDown(engine::Key::H)) _overlays.help = !_overlays.help;
    if (input.GetKeyDown(engine::Key::F3)) _overlays.frameRate = !_overlays.frameRate;
    if (input.GetKeyDown(engine::Key::F11))
        Sim::GameSettings::Set(host.GetSettings(), "fullscreen", !Sim::GameSettings::Get(host.GetSettings(), "fullscreen"));
    Apply(host);
}

void WindowControls::Apply(engine::Host& host) {
    const engine::Settings& s = host.GetSettings();
    using Sim::GameSettings;
    const Applied wanted{GameSettings::Get(s, "fullscreen") != 0, GameSettings::Get(s, "vsync") != 0,
                         {GameSettings::Get(s, "windowWidth"), GameSettings::Get(s, "windowHeight")},
                         GameSettings::Get(s, "frameRateCap"), GameSettings::Get(s, "touchSensitivity")};
    // Every frame: a scene's start may ask for a rate of its own. No cap: the display's rate
    // with vsync, else 60 rather than spin a core.
    host.SetTargetFrameRate(wanted.frameRateCap > 0 ? wanted.frameRateCap : _window.VsyncOn() ? 0 : 60);
    // Empty before the first call, which therefore differs from any settings and applies them all.
    if (_applied == wanted) return;
    if (!_applied || _applied->fullscreen != wanted.fullscreen) _window.SetFullscreen(wanted.fullscreen);
    // Compared with the size last applied, not the window's present one, so a window resized by
    // other means is left alone until the stored size changes.
    if (!_applied || _applied->size != wanted.size) _window.SetSize(wanted.size);
    if (!_applied || _applied->vsync != wanted.vsync) _window.SetVsync(wanted.vsync);
    // Stored as a percentage: 150 becomes a factor of 1.5.
    _input.SetTouchSensitivity(float(wanted.touch) / 100.0f);
    _applied = wanted;
}

}  // namespace app
