/*
 * Holds one table of numeric settings, and reads and writes pass through it so that the values
 * given out lie within their row's range. The constructor goes over the store once and repairs
 * what is out of range. After that, Get and Set look a row up by its key and clamp again, while
 * Next and Describe work on a row the caller already holds and touch no store.
 */
#include "game/ui/GameSettings.h"

#include <algorithm>

#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"

namespace Sim {

const std::vector<GameSettings::Spec>& GameSettings::Specs() {
    // Built on the first call and kept until the program ends, so the pointers Find returns stay
    // valid. Values follow the field order of Spec: minimum, maximum, fallback, step.
    static const std::vector<Spec> specs = {
        {"masterVolume", "Master volume", 0, 100, 100, 10, "%"},
        {"musicVolume", "Music volume", 0, 100, 60, 10, "%"},
        {"effectsVolume", "Effects volume", 0, 100, 100, 10, "%"},
        {"fullscreen", "Full screen", 0, 1, 0, 1, "switch"},
        {"windowWidth", "Window width", 640, 3840, 1280, 320, ""},
        {"windowHeight", "Window height", 360, 2160, 720, 180, ""},
        {"vsync", "Vertical sync", 0, 1, 1, 1, "switch"},
        {"frameRateCap", "Frame rate cap (0: none)", 0, 240, 0, 30, ""},
        {"renderScale", "Render scale", 50, 100, 100, 10, "%"},
        {"shadowQuality", "Shadows (0 off to 3 high)", 0, 3, 2, 1, ""},
        {"mouseSensitivity", "Mouse sensitivity", 10, 300, 100, 10, "%"},
        {"touchSensitivity", "Touch sensitivity", 10, 300, 100, 10, "%"},
        {"interfaceScale", "Interface scale", 50, 200, 100, 25, "%"},
    };
    return specs;
}

const GameSettings::Spec* GameSettings::Find(std::string_view key) {
    for (const Spec& s : Specs())
        if (s.key == key) return &s;
    return nullptr;
}

GameSettings::GameSettings(engine::Host& host) {
    engine::Settings& settings = host.GetSettings();
    for (const Spec& s : Specs()) {
        // A key never stored stays absent, so Get keeps answering with the fallback.
        if (!settings.HasKey(s.key)) continue;
        const int stored = settings.GetInt(s.key);
        if (stored >= s.minimum && stored <= s.maximum) continue;
        // A stored masterVolume of 140 is logged and becomes 100; -5 becomes 0.
        const int clamped = std::clamp(stored, s.minimum, s.maximum);
        host.GetLog().Line("Settings: \"" + std::string(s.key) + "\" = " + std::to_string(stored) + " is outside " +
                           std::to_string(s.minimum) + " to " + std::to_string(s.maximum) + "; using " +
                           std::to_string(clamped));
        settings.SetInt(s.key, clamped);
    }
}

int GameSettings::Get(const engine::Settings& settings, std::string_view key) {
    const Spec* s = Find(key);
    // An unknown key reads as 0, which is also a valid value of some settings.
    if (!s) return 0;
    return std::clamp(settings.GetInt(key, s->fallback), s->minimum, s->maximum);
}

bool GameSettings::Set(engine::Settings& settings, std::string_view key, int value) {
    const Spec* s = Find(key);
    if (!s) return false;
    settings.SetInt(key, std::clamp(value, s->minimum, s->maximum));
    return true;
}

int GameSettings::Next(const Spec& spec, int value) {
    const int next = value + spec.step;
    // A step past the maximum starts again at the minimum: frameRateCap goes from 210 to 240, then
    // 270 is too much and gives 0.
    return next > spec.maximum ? spec.minimum : std::min(next, spec.maximum);
}

std::string GameSettings::Describe(const Spec& spec, int value) {
    std::string text = std::string(spec.label) + ": ";
    if (spec.unit == "switch") return text + (value ? "on" : "off");
    return text + std::to_string(value) + std::string(spec.unit);
}

}  // namespace Sim
