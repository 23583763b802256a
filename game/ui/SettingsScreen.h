#pragma once
#include <string>
#include <vector>

#include "engine/scene/Declaration.h"
#include "engine/scene/Template.h"

namespace engine {
class KeyBindings;
}

namespace Sim {

// The settings page: one row per setting (a press steps to its next value, stored at once)
// and one per action's key (a press waits for the next key; a key that serves another action
// is refused with a message, Escape keeps the old one). With `editable` off it only lists
// the keys: the controls page. Rows are made from rowTemplate (a UiButton with a UiText)
// under valuesList and keysList, and show the stored values every frame.
class SettingsScreen : public engine::Component {
    HOMESTEAD_COMPONENT(SettingsScreen)
public:
    static void Declare(engine::Declaration<SettingsScreen>& d);

    engine::TemplateRef rowTemplate;
    engine::ObjectRef valuesList;  // optional
    engine::ObjectRef keysList;
    bool editable = true;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void StepValue(const std::string& key);
    void StartBinding(const std::string& action);
    void ResetKeys();
    const std::string& Waiting() const { return _waiting; }

private:
    struct Row {
        engine::ObjectRef object;
        std::string name;  // a setting's key or an action
        bool isKey;
    };
    engine::KeyBindings* Bindings() const;
    void AddRow(engine::GameObject& list, std::string name, bool isKey);
    void TakeKey();
    std::string RowText(const Row& row) const;

    std::vector<Row> _rows;
    std::string _waiting;  // the action waiting for a key
    std::uint64_t _waitingSince = 0;
};

}  // namespace Sim
