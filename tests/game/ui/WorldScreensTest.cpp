#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/scene/StateDump.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/ScreensFixture.h"
#include "game/ui/UrlRecorder.h"
#include "game/simulation/TreeGrowth.h"
#include "game/world/BuildController.h"
#include "engine/render/MeshRenderer.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

using ::testing::Each;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// The game's own world scene, played through the pointer: every press goes to the screen
// point at the middle of the control, so layout, draw order and bindings all take part.
struct WorldFixture {
    WorldFixture() {
        browser = &host->AddSystem(std::make_unique<test::UrlRecorder>());
        EXPECT_TRUE(host->LoadScene("World"));
        host.Run(2);
        EXPECT_THAT(Log(), IsEmpty());
    }
    // The log without what a quiet start says (the ground's tag, the first run's loads).
    std::vector<std::string> Log() {
        std::vector<std::string> lines = host.TakeLog();
        std::erase_if(lines, test::IsQuietStartLine);
        return lines;
    }
    // An object by its path of names from the root object "UI", e.g. "MainMenu/PlayButton".
    engine::GameObject& At(const std::string& path, const std::string& root = "UI") {
        return test::ObjectAt(*host, path, root);
    }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    // The pause menu, its pages and the message feed.
    engine::GameObject& Menu(const std::string& path) { return At(path, "GameMenu"); }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (engine::GameObject* line : test::ScreensFixture::LiveChildren(Menu("Messages")))
            texts.push_back(line->GetComponent<engine::UiText>()->text);
        return texts;
    }
    void Click(engine::GameObject& control) {
        auto& input = host->GetInput();
        input.SetPointer(control.GetComponent<engine::UiRect>()->GetScreenRect().Center());
        input.PressButton(0);
        host.Run(1);
        input.ReleaseButton(0);
        host.Run(1);
    }
    void Click(const std::string& path) { Click(At(path)); }
    void Key(engine::Key key) {
        host->GetInput().PressKey(key);
        host.Run(1);
        host->GetInput().ReleaseKey(key);
        host.Run(20);  // the windows' animations end
    }
    void StartPlaying() {
        Click("ConsentPanel/ConsentBox/AcceptButton");
        Click("CharacterSelect/SelectionScreen/ConfirmButton");
        Click("MainMenu/PlayButton");
    }
    platform::ItemCollection& Bag() { return *At("PlayerInventory/Bag").GetComponent<platform::ItemCollection>(); }

    test::TestHost host{std::filesystem::path(HOMESTEAD_ASSETS_DIR)};
    test::UrlRecorder* browser = nullptr;
};

TEST(WorldScreens, FirstRunAsksForConsentAndACharacterThenPlays) {
    WorldFixture f;
    EXPECT_TRUE(f.Shown("ConsentPanel"));
    EXPECT_TRUE(f.Shown("CharacterSelect/SelectionScreen"));
    EXPECT_TRUE(f.Shown("MainMenu"));
    f.Click("ConsentPanel/ConsentBox/PrivacyButton");
    f.Click("ConsentPanel/ConsentBox/TermsButton");
    EXPECT_THAT(f.browser->shown, ElementsAre("https://homestead.example/privacy-policy/",
                                              "https://homestead.example/terms-of-use/"));
    f.StartPlaying();
    EXPECT_FALSE(f.Shown("ConsentPanel"));
    EXPECT_FALSE(f.Shown("CharacterSelect/SelectionScreen"));
    EXPECT_FALSE(f.Shown("MainMenu"));
    EXPECT_EQ(f.host->GetSettings().GetInt("gdpr_accept"), 1);
    EXPECT_EQ(f.host->GetSettings().GetInt("character_selected"), 1);
    EXPECT_THAT(f.Log(), IsEmpty());
}

// The bag names what it holds under each icon, and the pointer resting on a slot tells what
// the item is for; moving off clears the tip.
TEST(WorldScreens, BagNamesItsItemsAndTheSlotUnderThePointerTellsWhatItIsFor) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::I);
    ASSERT_TRUE(f.Shown("InventoryWindow/InventoryPanel"));
    auto text = [&](const std::string& path) { return f.At(path).GetComponent<engine::UiText>()->text; };
    EXPECT_EQ(text("InventoryWindow/InventoryPanel/Slot0/Name"), "Wood");
    EXPECT_EQ(text("InventoryWindow/InventoryPanel/Slot3/Name"), "Apple");
    EXPECT_EQ(text("InventoryWindow/InventoryPanel/Slot7/Name"), "") << "an empty slot names nothing";
    auto& input = f.host->GetInput();
    auto point = [&](const char* slot) {
        input.SetPointer(f.At(std::string("InventoryWindow/InventoryPanel/") + slot).GetComponent<engine::UiRect>()->GetScreenRect().Center());
        f.host.Run(1);
        return text("InventoryWindow/InventoryPanel/Tooltip");
    };
    EXPECT_EQ(point("Slot3"), "Apple x3: press to eat");
    EXPECT_EQ(point("Slot0"), "Wood x6");
    EXPECT_EQ(point("Slot7"), "") << "an empty slot tells nothing";
    EXPECT_EQ(point("Title"), "");
}

// The crafting entries and the item actions' buttons tell what they do while pointed at; an
// entry scrolled out of its window tells nothing, though the pointer is where it would be.
TEST(WorldScreens, CraftingEntriesAndActionButtonsTellWhatTheyDo) {
    WorldFixture f;
    f.StartPlaying();
    auto& input = f.host->GetInput();
    auto tipAt = [&](engine::GameObject& o, const char* tooltip) {
        input.SetPointer(o.GetComponent<engine::UiRect>()->GetScreenRect().Center());
        f.host.Run(1);
        return f.At(tooltip).GetComponent<engine::UiText>()->text;
    };
    f.Key(engine::Key::C);
    engine::GameObject& list = f.At("CraftingPanel/ItemScroll/ItemList");
    EXPECT_EQ(tipAt(list.Child(4), "CraftingPanel/Tooltip"), "Fence: takes 4 Wood");
    EXPECT_EQ(tipAt(f.At("CraftingPanel/Heading"), "CraftingPanel/Tooltip"), "") << "off the entries";
    engine::GameObject& last = list.Child(list.ChildCount() - 1);
    EXPECT_EQ(tipAt(last, "CraftingPanel/Tooltip"), "") << "below the window: not shown, not told";
    f.Click("CraftingPanel/CloseButton");

    f.Key(engine::Key::I);
    f.Click("InventoryWindow/InventoryPanel/Slot3");  // the apples
    EXPECT_EQ(tipAt(f.At("ItemActions/ActionButton"), "ActionsTooltip"), "Eat an apple against hunger");
    EXPECT_TRUE(f.At("ActionsTooltip").GetComponent<engine::UiImage>()->enabled) << "its plate shows with it";
    EXPECT_EQ(tipAt(f.At("ItemActions/Title"), "ActionsTooltip"), "");
    EXPECT_FALSE(f.At("ActionsTooltip").GetComponent<engine::UiImage>()->enabled);
}

TEST(WorldScreens, InventorySlotOpensTheActionsPanelAndEats) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::I);
    ASSERT_TRUE(f.Shown("InventoryWindow/InventoryPanel"));
    EXPECT_EQ(f.At("InventoryWindow/InventoryPanel/Slot0/Amount").GetComponent<engine::UiText>()->text, "6");
    f.Click("InventoryWindow/InventoryPanel/Slot3");  // the apples
    EXPECT_TRUE(f.At("ItemActions").GetComponent<engine::UiImage>()->enabled);
    f.Click("ItemActions/ActionButton");
    EXPECT_EQ(f.Bag().AmountAt(3), 2);
    f.Click("Hud/BagButton");
    f.host.Run(20);
    EXPECT_FALSE(f.Shown("InventoryWindow/InventoryPanel"));
    // What was eaten is said too; where the feed shows it is its own business.
    EXPECT_THAT(f.Log(), IsSupersetOf({"OnOpened", "OnClosed"}));
}

// The Shake button shakes the banana tree; felled, the tree takes the button with it rather
// than leaving one that only logs a missing reference.
TEST(WorldScreens, TheShakeButtonGoesWithItsTree) {
    WorldFixture f;
    f.StartPlaying();
    engine::GameObject* tree = f.host->Find("BananaTree");
    ASSERT_NE(tree, nullptr);
    const std::size_t hanging = tree->Children().size();
    f.Click("Hud/ShakeButton");
    EXPECT_GT(tree->Children().size(), hanging) << "bananas came down";
    f.host->Destroy(*tree);
    f.host.Run(2);  // it goes at the end of the first frame, the button before the next is drawn
    EXPECT_FALSE(f.Shown("Hud/ShakeButton"));
    EXPECT_TRUE(f.Shown("Hud/BagButton"));
    std::vector<std::string> log = f.Log();
    EXPECT_THAT(log, Each(::testing::Not(::testing::HasSubstr("missing reference"))));
}

TEST(WorldScreens, CraftingPanelOpensOnCAndCrafts) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::C);
    ASSERT_TRUE(f.Shown("CraftingPanel"));
    engine::GameObject& list = f.At("CraftingPanel/ItemScroll/ItemList");
    ASSERT_EQ(list.ChildCount(), 11u);
    f.Click(list.Child(4));  // the fence: 4 wood
    const auto& line = *f.At("CraftingPanel/NeedList/CraftLine").GetComponent<Sim::CraftItemNeededController>();
    EXPECT_EQ(line.title->text + " " + line.count->text, "Wood 6 / 4");
    f.Click("CraftingPanel/CraftButton");
    EXPECT_EQ(f.Bag().ItemAt(7)->Definition()->Name(), "Fence");
    EXPECT_EQ(f.Bag().AmountAt(0), 2) << "the fence took its wood";
    f.host.Run(1);  // the old lines go at the end of the frame
    const auto& after = *f.At("CraftingPanel/NeedList/CraftLine").GetComponent<Sim::CraftItemNeededController>();
    EXPECT_EQ(after.title->text + " " + after.count->text, "Wood 2 / 4") << "counted anew";
    EXPECT_FALSE(f.At("CraftingPanel/CraftButton").ActiveSelf());
    f.Click("CraftingPanel/CloseButton");
    EXPECT_FALSE(f.Shown("CraftingPanel"));
}

TEST(WorldScreens, BuildMenuStartsBuildMode) {
    WorldFixture f;
    f.StartPlaying();
    f.Click("Hud/BuildButton");
    ASSERT_TRUE(f.Shown("BuildMenu/BuildList"));
    f.Click("BuildMenu/BuildList/BuildWell");
    const auto& builder = *f.host->Find("BuildMode")->GetComponent<Sim::BuildController>();  // it goes with the player
    EXPECT_EQ(builder.GetState(), Sim::BuildController::State::FindPlace);
    EXPECT_FALSE(f.Shown("BuildMenu/BuildList"));
    EXPECT_THAT(f.Log(), IsEmpty());
    f.Key(engine::Key::Escape);
    EXPECT_EQ(builder.GetState(), Sim::BuildController::State::None);
    EXPECT_FALSE(f.Menu("PausePanel").ActiveSelf()) << "one Escape, one thing: the build is cancelled";
}

// A sapling shows itself through the stage model its tree makes once it starts: that model
// is tinted as the preview is, and placed it keeps its own colours.
TEST(WorldScreens, ASaplingsPreviewIsTintedAndKeepsItsColoursPlaced) {
    WorldFixture f;
    f.StartPlaying();
    f.Click("Hud/BuildButton");
    f.Click("BuildMenu/BuildList/BuildAppleSapling");
    const auto& builder = *f.host->Find("BuildMode")->GetComponent<Sim::BuildController>();
    ASSERT_EQ(builder.GetState(), Sim::BuildController::State::FindPlace);
    const auto* tree = builder.Preview()->GetComponent<Sim::TreeGrowth>();
    ASSERT_TRUE(tree && tree->StageModel());
    auto colours = [&] {
        std::vector<engine::MeshRenderer*> renderers;
        tree->StageModel()->GetComponentsInChildren(renderers);
        std::vector<engine::Color> out;
        for (const auto* r : renderers)
            for (const auto& m : r->materials) out.push_back(m.color);
        return out;
    };
    ASSERT_FALSE(colours().empty());
    EXPECT_THAT(colours(), Each(engine::Color::Green()));
    f.Key(engine::Key::F);
    EXPECT_EQ(builder.GetState(), Sim::BuildController::State::None);
    EXPECT_THAT(colours(), Each(engine::Color::White())) << "its own colours are the renderers'";
}

// The state a paused world must keep: everything the dump holds but the frame count.
engine::Json StillState(engine::Host& host) {
    engine::Json state = engine::DumpState(host);
    state.erase("frame");
    return state;
}

TEST(WorldScreens, TheTitleHoldsTimeUntilPlayAndAReturnLandsInPlay) {
    WorldFixture f;
    f.host.Run(30);
    EXPECT_EQ(f.host->GetTime().time, 0.0) << "nothing runs behind the title";
    f.StartPlaying();
    f.host.Run(30);
    EXPECT_GT(f.host->GetTime().time, 0.4);
    ASSERT_TRUE(f.host->LoadScene("World"));  // as a portal's way back does
    f.host.Run(30);
    EXPECT_FALSE(f.Shown("MainMenu"));
    EXPECT_GT(f.host->GetTime().timeSinceLevelLoad, 0.4);
}

TEST(WorldScreens, EscapeClosesTheTopWindowFirstThenPausesAndTimeStandsStill) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::I);
    f.Key(engine::Key::C);
    ASSERT_TRUE(f.Shown("CraftingPanel") && f.Shown("InventoryWindow/InventoryPanel"));
    f.Key(engine::Key::Escape);
    EXPECT_FALSE(f.Shown("CraftingPanel"));
    EXPECT_TRUE(f.Shown("InventoryWindow/InventoryPanel"));
    f.Key(engine::Key::Escape);
    EXPECT_FALSE(f.Shown("InventoryWindow/InventoryPanel"));
    EXPECT_FALSE(f.Menu("PausePanel").ActiveSelf());
    f.Key(engine::Key::Escape);
    ASSERT_TRUE(f.Menu("PausePanel").ActiveSelf());

    const engine::Json paused = StillState(*f.host);
    f.host.Run(120);
    EXPECT_EQ(StillState(*f.host), paused) << "sky, ticks, growth and physics stand still";
    f.Click(f.Menu("PausePanel/Box/Buttons/Resume"));
    EXPECT_FALSE(f.Menu("PausePanel").ActiveSelf());
    f.host.Run(30);
    EXPECT_NE(StillState(*f.host)["time"], paused["time"]);
}

// The meadow has the same pause menu: Escape closes its portal panel first, then pauses with
// time standing still, and Quit to title goes back to the world, whose start shows the title.
TEST(WorldScreens, TheMeadowPausesAndQuitsToTheWorldsTitle) {
    WorldFixture f;
    f.StartPlaying();
    engine::GameObject* farmer = f.host->Find("Player");
    farmer->SetPosition(farmer->Position() + glm::vec3(3, 0, 2));
    const glm::vec3 saved = farmer->Position();
    f.Key(engine::Key::F1);
    ASSERT_TRUE(f.host->LoadScene("Meadow"));
    f.host.Run(2);
    engine::GameObject& portalPanel = f.At("PortalWorldPanel", "Canvas");
    portalPanel.SetActive(true);
    f.Key(engine::Key::Escape);
    EXPECT_FALSE(portalPanel.ActiveSelf());
    EXPECT_FALSE(f.Menu("PausePanel").ActiveSelf());
    f.Key(engine::Key::Escape);
    ASSERT_TRUE(f.Menu("PausePanel").ActiveSelf());
    const engine::Json paused = StillState(*f.host);
    f.host.Run(60);
    EXPECT_EQ(StillState(*f.host), paused);

    f.Click(f.Menu("PausePanel/Box/Buttons/QuitToTitle"));
    f.host.Run(2);
    EXPECT_EQ(f.host->GetSceneName(), "World");
    EXPECT_TRUE(f.Shown("MainMenu"));
    // Quitting saves, but the meadow keeps no position: the world's saved place is where
    // the farmer stands again, and nothing was refused.
    EXPECT_THAT(f.Log(), Contains("Saved"));
    f.host.Run(5);
    EXPECT_LT(glm::distance(f.host->Find("Player")->Position(), saved), 0.2f);
}

TEST(WorldScreens, ActionsSayWhatTheyDidOnScreen) {
    WorldFixture f;
    f.StartPlaying();
    EXPECT_EQ(f.At("Hotbar/ToolLabel").GetComponent<engine::UiText>()->text, "Hands empty");
    f.Key(engine::Key::Num5);  // the axe
    EXPECT_EQ(f.At("Hotbar/ToolLabel").GetComponent<engine::UiText>()->text, "Tool: Axe");
    // The two free slots taken, a fence finds no room.
    auto& factory = f.host->FindSystem<platform::InventorySystem>()->Factory();
    for (int slot : {6, 7})
        f.Bag().Set(slot, factory.Create(*f.Bag().ItemAt(1)->Definition(), platform::Guid::NewRandom(f.host->GetRandom())), 1);
    f.Key(engine::Key::C);
    f.Click(f.At("CraftingPanel/ItemScroll/ItemList").Child(4));  // the fence
    f.Click("CraftingPanel/CraftButton");
    f.host->GetInput().PressKey(engine::Key::F1);
    f.host.Run(1);
    f.host->GetInput().ReleaseKey(engine::Key::F1);
    f.host.Run(5);
    EXPECT_THAT(f.Messages(), ElementsAre("Equipped the axe", "No room in the bag for Fence", "Saved"));
    f.host.Run(240);
    EXPECT_THAT(f.Messages(), IsEmpty()) << "the lines fade and go";
}

TEST(WorldScreens, SettingsApplyAtOnceAndATakenKeyIsRefused) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::Escape);
    f.Click(f.Menu("PausePanel/Box/Buttons/Settings"));
    ASSERT_TRUE(f.Menu("SettingsPage").ActiveSelf());
    f.host.Run(1);
    engine::GameObject& values = f.Menu("SettingsPage/Box/ValuesScroll/Values");
    engine::GameObject& keys = f.Menu("SettingsPage/Box/KeysScroll/Keys");
    EXPECT_EQ(values.Child(0).GetComponent<engine::UiText>()->text, "Master volume: 100%");
    f.Click(values.Child(0));
    EXPECT_EQ(f.host->GetSettings().GetInt("masterVolume"), 0) << "stepped round from the top";
    EXPECT_EQ(values.Child(0).GetComponent<engine::UiText>()->text, "Master volume: 0%");

    engine::GameObject& jump = keys.Child(4);
    ASSERT_EQ(jump.GetComponent<engine::UiText>()->text, "Jump: Space");
    f.Click(jump);
    f.Key(engine::Key::F);
    EXPECT_EQ(jump.GetComponent<engine::UiText>()->text, "Jump: Space");
    EXPECT_THAT(f.Messages(), Contains("F is already used for Use"));
    f.Click(jump);
    f.Key(engine::Key::Escape);  // keeps the old key and stays on the page
    EXPECT_TRUE(f.Menu("SettingsPage").ActiveSelf());
    f.Click(jump);
    f.Key(engine::Key::J);
    EXPECT_EQ(jump.GetComponent<engine::UiText>()->text, "Jump: J");
    EXPECT_EQ(f.host->GetSettings().GetInt("key.Jump"), int(engine::Key::J));
    f.Key(engine::Key::Escape);
    EXPECT_FALSE(f.Menu("SettingsPage").ActiveSelf());
    EXPECT_TRUE(f.Menu("PausePanel").ActiveSelf()) << "back to the pause menu";
}

}  // namespace
