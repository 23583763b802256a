/*
 * Fills two lists with rows once at start, then rewrites the rows' texts from the stored settings
 * and bindings each frame, so a change needs no notice to the page. A press on a value row takes
 * effect at once through StepValue. A press on a key row starts a wait: StartBinding notes the
 * action and the frame and sets the capturing flag, and TakeKey ends the wait on a later frame.
 * That flag sits in KeyBindings, so clearing it from elsewhere, as the pause menu does, cancels
 * the wait here.
 */
#include "game/ui/SettingsScreen.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/replay/KeyBindings.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/GameSettings.h"
#include "game/ui/MessageFeed.h"

namespace Sim {

void SettingsScreen::Declare(engine::Declaration<SettingsScreen>& d) {
    d.Field("rowTemplate", &SettingsScreen::rowTemplate)
        .Field("valuesList", &SettingsScreen::valuesList)
        .Field("keysList", &SettingsScreen::keysList)
        .Field("editable", &SettingsScreen::editable)
        .State("_waiting", &SettingsScreen::_waiting)
        .Operation("ResetKeys", &SettingsScreen::ResetKeys);
}

engine::KeyBindings* SettingsScreen::Bindings() const { return GetHost().FindSystem<engine::KeyBindings>(); }

void SettingsScreen::OnStart() {
    if (engine::GameObject* list = valuesList.Get())
        for (const GameSettings::Spec& spec : GameSettings::Specs()) AddRow(*list, std::string(spec.key), false);
    engine::KeyBindings* bindings = Bindings();
    engine::GameObject* keys = keysList.Get();
    if (bindings && keys)
        for (const auto& action : bindings->Actions()) AddRow(*keys, action.name, true);
}

void SettingsScreen::AddRow(engine::GameObject& list, std::string name, bool isKey) {
    engine::GameObject* row = GetHost().Instantiate(rowTemplate, {0, 0, 0}, {1, 0, 0, 0}, &list);
    _rows.push_back({row->Ref(), name, isKey});
    auto* button = row->GetComponent<engine::UiButton>();
    // The row is already recorded by now, so with editing off it still shows its text and merely
    // gets no listener.
    if (!button || !editable) return;
    // Holds a reference to the screen and copies of the name and kind, so a press after the screen
    // is gone does nothing.
    button->AddListener([self = engine::RefTo(*this), name, isKey] {
        SettingsScreen* screen = self.Get();
        if (!screen) return;
        if (isKey) screen->StartBinding(name);
        else screen->StepValue(name);
    });
}

void SettingsScreen::StepValue(const std::string& key) {
    const GameSettings::Spec* spec = GameSettings::Find(key);
    if (!spec) return;
    engine::Settings& settings = GetHost().GetSettings();
    GameSettings::Set(settings, key, GameSettings::Next(*spec, GameSettings::Get(settings, key)));
}

void SettingsScreen::StartBinding(const std::string& action) {
    engine::KeyBindings* bindings = Bindings();
    if (!bindings) return;
    _waiting = action;
    // Input from the frame that started the wait must not count as its answer: started in frame
    // 100, keys are read from frame 101 on.
    _waitingSince = GetTime().frameCount;
    bindings->SetCapturing(true);
}

void SettingsScreen::ResetKeys() {
    if (engine::KeyBindings* bindings = Bindings()) bindings->ResetToDefaults(GetHost().GetSettings());
}

void SettingsScreen::OnFrame() {
    // The page was closed while it waited: that wait is over.
    if (const engine::KeyBindings* bindings = Bindings(); bindings && !bindings->Capturing()) _waiting.clear();
    if (!_waiting.empty() && GetTime().frameCount > _waitingSince) TakeKey();
    for (const Row& row : _rows)
        if (engine::GameObject* object = row.object.Get())
            if (auto* text = object->GetComponent<engine::UiText>()) text->SetText(RowText(row));
}

void SettingsScreen::TakeKey() {
    const engine::Input& input = GetHost().GetInput();
    // Needs no null test: TakeKey runs only while an action waits, and StartBinding sets one only
    // after finding the bindings.
    engine::KeyBindings& bindings = *Bindings();
    // If several keys went down in one frame, the one with the lowest number is taken, as the loop
    // ends at the first.
    for (int k = 0; k < int(engine::Key::Count); ++k) {
        const auto key = engine::Key(k);
        if (!input.GetKeyDown(key)) continue;
        // The wait ends before the key is judged, so Escape and a refused key finish it too;
        // another try takes a new press on the row.
        const std::string action = std::exchange(_waiting, {});
        bindings.SetCapturing(false);
        if (key == engine::Key::Escape) return;  // Escape keeps the old key
        if (auto holder = bindings.Bind(action, key, GetHost().GetSettings()); holder && !holder->empty())
            ShowMessage(GetHost(), std::string(engine::KeyName(key)) + " is already used for " + *holder);
        return;
    }
}

std::string SettingsScreen::RowText(const Row& row) const {
    if (!row.isKey) {
        const GameSettings::Spec* spec = GameSettings::Find(row.name);
        return spec ? GameSettings::Describe(*spec, GameSettings::Get(GetHost().GetSettings(), row.name)) : row.name;
    }
    if (row.name == _waiting) return row.name + ": press a key (Escape keeps it)";
    const engine::KeyBindings* bindings = Bindings();
    return row.name + ": " + std::string(bindings ? engine::KeyName(bindings->BoundKey(row.name)) : "?");
}

void SettingsScreen::OnDestroy() {
    // Only a screen with a wait of its own clears the shared flag, so destroying an idle one does
    // not break off a capture started elsewhere.
    if (!_waiting.empty())
        if (engine::KeyBindings* bindings = Bindings()) bindings->SetCapturing(false);
}

}  // namespace Sim
