/*
 * Switches the menu, consent and crafting panels on and off and opens the two legal pages. The
 * consent answer lives in the settings store: OnCreate reads it, OnStart shows the panel if it is
 * absent or zero, and CloseGDPR writes it. The page addresses are put together once in the
 * constructor and only read afterwards.
 */
#include "game/ui/MainMenu.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/audio/Sounds.h"
#include "game/ui/CraftUIController.h"
#include "game/ui/UrlOpener.h"

namespace Sim {

namespace {
constexpr const char* kConsentKey = "gdpr_accept";
constexpr std::string_view kPrivacyPath = "/privacy-policy/";
constexpr std::string_view kTermsPath = "/terms-of-use/";
}  // namespace

// The build checks the site's form; a plain https host is all the opener takes.
const std::string_view MainMenu::PublisherSite = HOMESTEAD_PUBLISHER_SITE;
// Checks the macro itself, since PublisherSite is const but not constexpr and cannot be used in a
// static_assert.
static_assert(std::string_view(HOMESTEAD_PUBLISHER_SITE).starts_with("https://"), "the publisher's site is an https site");

MainMenu::MainMenu()
    : _privacyUrl(std::string(PublisherSite) + std::string(kPrivacyPath)),
      _termsUrl(std::string(PublisherSite) + std::string(kTermsPath)) {}

void MainMenu::Declare(engine::Declaration<MainMenu>& d) {
    d.Field("uiMenu", &MainMenu::uiMenu)
        .Field("panelCrafting", &MainMenu::panelCrafting)
        .Field("panelGdpr", &MainMenu::panelGdpr)
        .State("_privacyUrl", &MainMenu::_privacyUrl)
        .State("_termsUrl", &MainMenu::_termsUrl)
        .State("_gdprShowed", &MainMenu::_gdprShowed)
        .Operation("ShowGDPR", &MainMenu::ShowGDPR)
        .Operation("CloseGDPR", &MainMenu::CloseGDPR)
        .Operation("OpenPrivacy", &MainMenu::OpenPrivacy)
        .Operation("OpenTerms", &MainMenu::OpenTerms)
        .Operation("PressToPlay", &MainMenu::PressToPlay)
        .Operation("ClosePanelCrafting", &MainMenu::ClosePanelCrafting);
}

void MainMenu::OnCreate() {
    // The flag keeps the answer as it stood at creation; CloseGDPR changes the store, not the
    // flag.
    _gdprShowed = GetHost().GetSettings().GetInt(kConsentKey, 0) != 0;
}

void MainMenu::OnStart() {
    if (!_gdprShowed) ShowGDPR();
}

void MainMenu::OnFrame() {
    if (!GetHost().GetInput().GetKeyDown(engine::Key::C)) return;
    engine::GameObject& panel = engine::Require(panelCrafting, "panelCrafting");
    // The list is rebuilt before the panel shows, also when it is open already.
    if (auto* crafting = panel.GetComponent<CraftUIController>()) crafting->Load();
    // Tested before SetActive, so pressing C with the panel already open rebuilds the list without
    // the sound.
    if (!panel.ActiveSelf()) PlaySound(GetHost(), "window_open");
    panel.SetActive(true);
}

void MainMenu::ShowGDPR() { engine::Require(panelGdpr, "panelGdpr").SetActive(true); }

void MainMenu::CloseGDPR() {
    // Stored as 1, so that OnCreate finds a nonzero value on the next run and the panel stays
    // hidden.
    GetHost().GetSettings().SetInt(kConsentKey, 1);
    engine::Require(panelGdpr, "panelGdpr").SetActive(false);
}

void MainMenu::OpenPrivacy() { UrlOpener::Open(GetHost(), _privacyUrl); }

void MainMenu::OpenTerms() { UrlOpener::Open(GetHost(), _termsUrl); }

void MainMenu::PressToPlay() { engine::Require(uiMenu, "uiMenu").SetActive(false); }

void MainMenu::ClosePanelCrafting() {
    engine::GameObject& panel = engine::Require(panelCrafting, "panelCrafting");
    // Closing a panel that is already closed stays silent.
    if (panel.ActiveSelf()) PlaySound(GetHost(), "window_close");
    panel.SetActive(false);
}

}  // namespace Sim
