#include "game/ui/MainMenu.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/ui/CraftUIController.h"
#include "game/ui/Session.h"
#include "game/ui/UrlOpener.h"

namespace Sim {

namespace {
constexpr const char* kConsentKey = "gdpr_accept";
constexpr const char* kPrivacyPath = "/privacy-policy/";
constexpr const char* kTermsPath = "/terms-of-use/";

// The site without a trailing '/', or nothing when it is not a bare https host.
std::string SiteRoot(std::string site) {
    if (site.ends_with('/')) site.pop_back();
    constexpr std::string_view kScheme = "https://";
    if (!UrlOpener::IsAllowed(site) || site.find_first_of("/?#", kScheme.size()) != std::string::npos) return {};
    return site;
}
}  // namespace

void MainMenu::Declare(engine::Declaration<MainMenu>& d) {
    d.Field("uiMenu", &MainMenu::uiMenu)
        .Field("panelCrafting", &MainMenu::panelCrafting)
        .Field("publisherSite", &MainMenu::publisherSite)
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
    _gdprShowed = GetHost().GetSettings().GetInt(kConsentKey, 0) != 0;
    BuildAddresses();
    ShowTitleOnce();
}

void MainMenu::BuildAddresses() {
    const std::string root = SiteRoot(publisherSite);
    if (root.empty()) {
        GetLog().Line(GetHost().Describe(*this) + ": publisherSite is not an https site (\"https://host\"); "
                      "the privacy and terms pages cannot be opened");
        return;
    }
    _privacyUrl = root + kPrivacyPath;
    _termsUrl = root + kTermsPath;
}

void MainMenu::OnStart() {
    if (!_gdprShowed) ShowGDPR();
}

// The title comes up at the run's first start (and after Quit to title) and holds game time
// still, from the scene's first frame, until Play; coming back through a portal lands in play.
void MainMenu::ShowTitleOnce() {
    Session* session = Session::Of(GetHost());
    engine::GameObject* menu = uiMenu.Get();
    if (!session || !menu) return;
    if (!session->TakeTitle()) menu->SetActive(false);
    else if (menu->ActiveSelf()) session->SetHeld(GetHost(), Session::Hold::Title, true);
}

void MainMenu::OnFrame() {
    if (!GetHost().GetInput().GetKeyDown(engine::Key::C)) return;
    engine::GameObject& panel = engine::Require(panelCrafting, "panelCrafting");
    // The list is rebuilt before the panel shows, also when it is open already.
    if (auto* crafting = panel.GetComponent<CraftUIController>()) crafting->Load();
    panel.SetActive(true);
}

void MainMenu::ShowGDPR() { engine::Require(panelGdpr, "panelGdpr").SetActive(true); }

void MainMenu::CloseGDPR() {
    GetHost().GetSettings().SetInt(kConsentKey, 1);
    engine::Require(panelGdpr, "panelGdpr").SetActive(false);
}

void MainMenu::OpenPrivacy() { OpenAddress(_privacyUrl); }

void MainMenu::OpenTerms() { OpenAddress(_termsUrl); }

// An empty address means the site setting was refused at creation; that was logged then.
void MainMenu::OpenAddress(const std::string& url) {
    if (!url.empty()) UrlOpener::Open(GetHost(), url);
}

void MainMenu::PressToPlay() {
    engine::Require(uiMenu, "uiMenu").SetActive(false);
    if (Session* session = Session::Of(GetHost())) session->SetHeld(GetHost(), Session::Hold::Title, false);
}

void MainMenu::ClosePanelCrafting() { engine::Require(panelCrafting, "panelCrafting").SetActive(false); }

}  // namespace Sim
