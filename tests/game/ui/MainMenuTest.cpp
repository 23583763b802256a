/*
 * Drives the main menu, the opener of web addresses and the character selection screen through a
 * small scene built from JSON. A fixture writes the scene and registers a recorder in place of a
 * browser; loading the scene and running one frame lets the components set their panels. The tests
 * then call component methods and look at three outcomes: which root objects are active, what the
 * settings hold, and what the recorder or the log received. Loading the scene again on the same
 * host stands for the next start, because the settings outlive the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UrlRecorder.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A menu over a scene: the menu, a consent panel and a crafting panel, all siblings.
std::string MenuScene(bool craftingActive = false) {
    // The consent panel and the selector start inactive, so finding them active after a load
    // proves that a component switched them on. The crafting panel's state is a parameter, to let
    // a test see whether it is left alone.
    return R"({"objects": [
      {"id": "menuUi", "name": "MenuUi"},
      {"id": "gdpr", "name": "Gdpr", "active": false},
      {"id": "crafting", "name": "Crafting", "active": )" + std::string(craftingActive ? "true" : "false") + R"(},
      {"id": "selector", "name": "Selector", "active": false},
      {"name": "Menu", "components": [
        {"type": "MainMenu", "fields": {"uiMenu": "menuUi", "panelCrafting": "crafting", "panelGdpr": "gdpr"}},
        {"type": "UIManager", "fields": {"uiGDPR": "gdpr", "uiCharacterSelector": "selector"}}]}]})";
}

struct MenuFixture {
    explicit MenuFixture(bool craftingActive = false) {
        host.WriteAsset("scenes/Menu.json", MenuScene(craftingActive));
        // The host owns the recorder; the raw pointer is good for as long as the fixture's host
        // lives.
        browser = &host->AddSystem(std::make_unique<test::UrlRecorder>());
    }
    void Load() {
        ASSERT_TRUE(host->LoadScene("Menu"));
        host.Run(1);
    }
    Sim::MainMenu& Menu() { return *host->FindComponent<Sim::MainMenu>(); }
    // Looks among the root objects only. An unknown name fails the test by itself, so a mistyped
    // name cannot pass as an inactive panel.
    bool Active(const char* name) {
        for (const engine::ObjectRef& r : host->GetRootObjects())
            if (r->Name() == name) return r->ActiveSelf();
        ADD_FAILURE() << name;
        return false;
    }

    test::TestHost host;
    test::UrlRecorder* browser = nullptr;
};

TEST(MainMenu, ConsentPanelIsShownUntilAccepted) {
    MenuFixture f;
    f.Load();
    EXPECT_TRUE(f.Active("Gdpr"));
    f.Menu().CloseGDPR();
    EXPECT_FALSE(f.Active("Gdpr"));
    // This stored 1 is what keeps the panel hidden at the second load.
    EXPECT_EQ(f.host->GetSettings().GetInt("gdpr_accept"), 1);

    f.Load();  // the next start
    EXPECT_FALSE(f.Active("Gdpr"));
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
}

TEST(MainMenu, PlayHidesOnlyTheMenu) {
    MenuFixture f(true);
    f.Load();
    f.Menu().PressToPlay();
    f.host.Run(1);
    EXPECT_FALSE(f.Active("MenuUi"));
    EXPECT_TRUE(f.Active("Gdpr"));
    EXPECT_TRUE(f.Active("Crafting"));
    EXPECT_EQ(f.host->GetSceneName(), "Menu");
    // Starting to play is not consent: the panel stays up and no key is written, so the question
    // is still open at the next start.
    EXPECT_FALSE(f.host->GetSettings().HasKey("gdpr_accept"));
}

// The pages' addresses are fixed when the menu is made, from the site the game was built
// for, before any scene data is read.
TEST(MainMenu, PolicyPagesAreThePublisherSitesPages) {
    const std::string site(Sim::MainMenu::PublisherSite);
    // Checked first because the opener would refuse pages on a site it does not allow, and the
    // later expectations on the recorder would fail for that reason.
    ASSERT_TRUE(Sim::UrlOpener::IsAllowed(site)) << site;
    // Made without a host or a scene, which shows that the addresses need neither.
    const Sim::MainMenu unplaced;
    EXPECT_EQ(unplaced.PrivacyUrl(), site + "/privacy-policy/");
    EXPECT_EQ(unplaced.TermsUrl(), site + "/terms-of-use/");

    MenuFixture f;
    f.Load();
    f.Menu().OpenPrivacy();
    f.Menu().OpenTerms();
    EXPECT_THAT(f.browser->shown, ElementsAre(site + "/privacy-policy/", site + "/terms-of-use/"));
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
}

TEST(UrlOpener, OnlyPlainHttpsAddressesReachTheBrowser) {
    // The scheme must be lower-case https with a host after it. A port, a query and a fragment
    // pass, while an empty host, a leading dash, spaces, quotes, line breaks and backslashes are
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://publisher.example/privacy-policy/", true},
        {"https://publisher.example:8443/a?b=c#d", true},
        {"http://publisher.example/", false},
        {"HTTPS://publisher.example/", false},
        {"https:///path", false},
        {"https://-x.example/", false},
        {"https://publisher.example/a b", false},
        {"https://publisher.example/\"&calc", false},
        {"https://publisher.example/\nforged line", false},
        {"https://publisher.example\\..\\x", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, allowed] : cases) {
        // A fresh host for each address lets the counts start at zero: an allowed one gives one
        // shown page and no log line, a refused one the reverse.
        test::TestHost host;
        auto& browser = host->AddSystem(std::make_unique<test::UrlRecorder>());
        EXPECT_EQ(Sim::UrlOpener::Open(*host, url), allowed) << url;
        EXPECT_EQ(browser.shown.size(), allowed ? 1u : 0u) << url;
        const auto log = host.TakeLog();
        ASSERT_EQ(log.size(), allowed ? 0u : 1u) << url;
        // Only a refusal has a line to look at. The line must stay a single one even when the
        // address itself contains a line break.
        if (!allowed) {
            EXPECT_EQ(log[0].find('\n'), std::string::npos);
        }
    }
}

TEST(UIManager, SelectionScreenIsShownUntilACharacterIsApplied) {
    MenuFixture f;
    f.Load();
    EXPECT_TRUE(f.Active("Selector"));
    f.host->FindComponent<Sim::UIManager>()->ApplyCharacter();
    EXPECT_TRUE(f.Active("Selector"));  // hiding it is the scene's business
    EXPECT_EQ(f.host->GetSettings().GetInt("character_selected"), 1);
    EXPECT_EQ(f.host->GetSettings().GetInt("character_id"), 1);

    // The 7 shows that applying writes the id anew: the selector stays hidden because
    // character_selected is still 1, yet the id goes back to 1.
    f.host->GetSettings().SetInt("character_id", 7);
    f.Load();
    EXPECT_FALSE(f.Active("Selector"));
    f.host->FindComponent<Sim::UIManager>()->ApplyCharacter();
    EXPECT_EQ(f.host->GetSettings().GetInt("character_id"), 1);
}

}  // namespace
