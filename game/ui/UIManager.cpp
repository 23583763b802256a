/*
 * Shows the character selector at start unless the settings say a choice was made. OnCreate loads
 * that flag before OnStart tests it. ApplyCharacter writes only to the settings, so
 * _characterSelected keeps its old value until LoadData runs again.
 */
#include "game/ui/UIManager.h"

#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"

namespace Sim {

namespace {
constexpr const char* kSelectedKey = "character_selected";
constexpr const char* kIdKey = "character_id";
}  // namespace

void UIManager::Declare(engine::Declaration<UIManager>& d) {
    d.Field("uiGDPR", &UIManager::uiGDPR)
        .Field("uiCharacterSelector", &UIManager::uiCharacterSelector)
        .State("_characterSelected", &UIManager::_characterSelected)
        .Operation("ApplyCharacter", &UIManager::ApplyCharacter);
}

void UIManager::OnCreate() { LoadData(); }

// A missing key reads as 0, so a first run counts as not selected.
void UIManager::LoadData() { _characterSelected = GetHost().GetSettings().GetInt(kSelectedKey, 0) != 0; }

void UIManager::OnStart() {
    if (!_characterSelected) engine::Require(uiCharacterSelector, "uiCharacterSelector").SetActive(true);
}

void UIManager::ApplyCharacter() {
    auto& settings = GetHost().GetSettings();
    settings.SetInt(kIdKey, 1);
    settings.SetInt(kSelectedKey, 1);
}

}  // namespace Sim
