#include "engine/replay/InputScriptPlayer.h"

#include <algorithm>

#include "engine/scene/Host.h"

namespace engine {

void InputScriptPlayer::BeginFrame(Host& host) {
    Input& input = host.GetInput();
    const double now = host.GetTime().unscaledTime;
    for (int button : _release) input.ReleaseButton(button);
    _release.clear();
    // Axes named by the script hold the value of the span covering now, else 0.
    std::vector<std::pair<std::string, float>> axes;
    for (std::size_t i = 0; i < _script.events.size(); ++i) {
        const InputEvent& e = _script.events[i];
        switch (e.kind) {
            case InputEvent::Kind::Key:
                if (!_fired[i] && now >= e.from) {
                    _fired[i] = true;
                    input.PressKey(e.key);
                    input.ReleaseKey(e.key);  // down in this frame, not held after it
                }
                break;
            case InputEvent::Kind::Axis: {
                auto it = std::find_if(axes.begin(), axes.end(), [&](const auto& a) { return a.first == e.axis; });
                if (it == axes.end()) it = axes.insert(axes.end(), {e.axis, 0.0f});
                if (now >= e.from && now < e.to) it->second = e.value;
                break;
            }
            case InputEvent::Kind::Click:
                if (!_fired[i] && now >= e.from) {
                    _fired[i] = true;
                    input.SetPointer(e.pointer);
                    input.PressButton(e.button);
                    _release.push_back(e.button);
                }
                break;
            case InputEvent::Kind::Move:
            case InputEvent::Kind::Press:
            case InputEvent::Kind::Release:
                if (!_fired[i] && now >= e.from) {
                    _fired[i] = true;
                    input.SetPointer(e.pointer);
                    if (e.kind == InputEvent::Kind::Press) input.PressButton(e.button);
                    if (e.kind == InputEvent::Kind::Release) input.ReleaseButton(e.button);
                }
                break;
            case InputEvent::Kind::Hold:
                if (now >= e.from && now < e.to) {
                    input.SetPointer(e.pointer);
                    input.PressButton(e.button);
                    _fired[i] = true;
                } else if (_fired[i] && now >= e.to) {
                    input.ReleaseButton(e.button);
                    _fired[i] = false;
                }
                break;
        }
    }
    for (const auto& [axis, value] : axes) input.SetAxis(axis, value);
}

}  // namespace engine
