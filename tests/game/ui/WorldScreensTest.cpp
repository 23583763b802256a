#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/UrlRecorder.h"
#include "game/world/BuildController.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* o = nullptr;
        for (const engine::ObjectRef& r : host->RootObjects())
            if (r->Name() == "UI") o = r.Get();
        std::stringstream parts(path);
        for (std::string part; o && std::getline(parts, part, '/');) {
            engine::GameObject* next = nullptr;
            for (std::size_t i = 0; i < o->ChildCount() && !next; ++i)
                if (o->Child(i).Name() == part && !o->Child(i).IsDestroyRequested()) next = &o->Child(i);
            o = next;
        }
        if (!o) throw std::runtime_error("no UI/" + path);
        return *o;
    }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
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
    EXPECT_THAT(f.Log(), ElementsAre("OnOpened", "OnClosed"));
}

TEST(WorldScreens, CraftingPanelOpensOnCAndCrafts) {
    WorldFixture f;
    f.StartPlaying();
    f.Key(engine::Key::C);
    ASSERT_TRUE(f.Shown("CraftingPanel"));
    engine::GameObject& list = f.At("CraftingPanel/ItemList");
    ASSERT_EQ(list.ChildCount(), 10u);
    f.Click(list.Child(4));  // the fence: 4 wood
    const auto& line = *f.At("CraftingPanel/NeedList/CraftLine").GetComponent<Sim::CraftItemNeededController>();
    EXPECT_EQ(line.title->text + " " + line.count->text, "Wood 6 / 4");
    f.Click("CraftingPanel/CraftButton");
    EXPECT_EQ(f.Bag().ItemAt(6)->Definition()->Name(), "Fence");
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
}

}  // namespace
