#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/System.h"
#include "engine/input/Input.h"

namespace engine {

class Log;
class Settings;

// Which key the player presses for each action. Game code reads an action's own key (its
// default, say Space for "Jump"); the frontend translates the pressed key through this table,
// so a rebound action needs no change in the code that reads it. Each binding is stored as
// "key.<action>" (the key's number), and no key serves two actions.
class KeyBindings : public System {
public:
    struct Action {
        std::string name;
        Key key;  // the default, and the key game code reads
    };
    explicit KeyBindings(std::vector<Action> actions);

    // Reads the stored bindings; a damaged or conflicting set gives one log line and the defaults.
    void Load(const Settings& settings, Log& log);
    // Binds action to key and stores it; refused, with the name of the action that holds key
    // already, when key serves another one. Unknown actions are refused with "".
    std::optional<std::string> Bind(std::string_view action, Key key, Settings& settings);
    void ResetToDefaults(Settings& settings);

    const std::vector<Action>& Actions() const { return _actions; }
    Key BoundKey(std::string_view action) const;
    // The key game code should see for a pressed key: the action's own key for a bound one,
    // nothing for a default key whose action moved elsewhere, the key itself otherwise.
    std::optional<Key> Translate(Key pressed) const;

    // While the settings screen waits for a key, the frontend passes keys through untranslated.
    bool Capturing() const { return _capturing; }
    void SetCapturing(bool capturing) { _capturing = capturing; }

private:
    static std::string StoreKey(const Action& action) { return "key." + action.name; }
    std::vector<Action> _actions;
    std::vector<Key> _bound;
    bool _capturing = false;
};

}  // namespace engine
