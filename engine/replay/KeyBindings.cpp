/*
 * Keeps two lists in step: the actions with their default keys and, at the same index, the key
 * bound to each. Load and Bind turn down a key that already serves another action, so with
 * distinct defaults Translate finds at most one action for a pressed key. Bind and ResetToDefaults
 * change the table and the settings together.
 */
#include "engine/replay/KeyBindings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace engine {

KeyBindings::KeyBindings(std::vector<Action> actions) : _actions(std::move(actions)) {
    for (const Action& a : _actions) _bound.push_back(a.key);
}

void KeyBindings::Load(const Settings& settings, Log& log) {
    std::vector<Key> bound;
    std::string fault;
    for (const Action& a : _actions) {
        const int stored = settings.GetInt(StoreKey(a), int(a.key));
        if (stored < 0 || stored >= int(Key::Count)) {
            fault = "\"" + StoreKey(a) + "\" = " + std::to_string(stored) + " is no key";
            break;
        }
        // Each key is compared with those of the earlier actions only, so two actions that swapped
        // defaults load without a conflict.
        if (std::find(bound.begin(), bound.end(), Key(stored)) != bound.end()) {
            fault = "\"" + StoreKey(a) + "\" takes " + std::string(KeyName(Key(stored))) + ", which serves another action";
            break;
        }
        bound.push_back(Key(stored));
    }
    if (!fault.empty()) {
        log.Line("Settings: " + fault + "; using the default keys");
        // One bad entry drops the whole stored set, but the settings keep it.
        for (std::size_t i = 0; i < _actions.size(); ++i) _bound[i] = _actions[i].key;
        return;
    }
    _bound = std::move(bound);
}

std::optional<std::string> KeyBindings::Bind(std::string_view action, Key key, Settings& settings) {
    auto it = std::find_if(_actions.begin(), _actions.end(), [&](const Action& a) { return a.name == action; });
    if (it == _actions.end()) return std::string();
    const std::size_t index = std::size_t(it - _actions.begin());
    // The action itself is skipped, so binding it again to its present key succeeds.
    for (std::size_t i = 0; i < _bound.size(); ++i)
        if (i != index && _bound[i] == key) return _actions[i].name;
    _bound[index] = key;
    settings.SetInt(StoreKey(*it), int(key));
    return std::nullopt;
}

void KeyBindings::ResetToDefaults(Settings& settings) {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _bound[i] = _actions[i].key;
        settings.DeleteKey(StoreKey(_actions[i]));
    }
}

Key KeyBindings::BoundKey(std::string_view action) const {
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (_actions[i].name == action) return _bound[i];
    return Key::Count;
}

std::optional<Key> KeyBindings::Translate(Key pressed) const {
    for (std::size_t i = 0; i < _bound.size(); ++i)
        if (_bound[i] == pressed) return _actions[i].key;
    // With "Jump" moved from Space to J, J gives Space, Space gives nothing, and an unrelated K
    // stays K.
    for (const Action& a : _actions)
        if (a.key == pressed) return std::nullopt;
    return pressed;
}

}  // namespace engine
