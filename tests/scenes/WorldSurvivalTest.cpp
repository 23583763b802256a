#include <cmath>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/items/SimItemInstance.h"
#include "game/persistence/Portal.h"
#include "game/survival/Needs.h"
#include "game/survival/ShopCounter.h"
#include "game/survival/UseSpot.h"
#include "game/survival/Wallet.h"
#include "game/ui/PanelItemActionsController.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemDatabase.h"
#include "platform/inventory/PlayerInventory.h"
#include "platform/sky/SkyRenderer.h"
#include "support/TestHost.h"

namespace {

// A day of the farm's survival half, played on the shipped scenes: work until tired, eat,
// sleep through the night, sell, save, start again, and take the portal there and back.
class WorldSurvival : public ::testing::Test {
protected:
    void Start() {
        host = test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data.Path(), 1);
        ASSERT_TRUE(host->LoadScene("World"));
        test::PressPlay(*host);
        Run(30);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) host->Frame(1.0f / 60);
    }
    void Press(engine::Key key) {
        host->GetInput().PressKey(key);
        Run(1);
        host->GetInput().ReleaseKey(key);
        Run(1);
    }
    Sim::Needs& Needs() { return *Sim::Needs::Of(*host); }
    double SkyTime() { return platform::SkyRenderer::Current(*host)->SkyTime(); }
    int Coins() { return Sim::Wallet::Of(*host)->Coins(); }
    platform::ItemCollection& Bag() { return *host->FindComponent<platform::PlayerInventory>()->ItemCollectionAt(0); }
    const platform::ItemDefinition& Item(const std::string& name) {
        const platform::ItemDefinition* d = host->FindSystem<platform::InventorySystem>()->Definition("Items/" + name);
        if (!d) throw std::runtime_error("no item " + name);
        return *d;
    }
    // The item actions panel opened on the bag's first stack of the item.
    Sim::PanelItemActionsController& PanelOn(const std::string& name) {
        auto* panel = host->FindComponent<Sim::PanelItemActionsController>();
        const int slot = Bag().FindFirst([&](const platform::ItemInstance* i) { return i && i->Definition()->Name() == name; });
        EXPECT_GE(slot, 0) << name;
        auto* item = dynamic_cast<Sim::SimItemInstance*>(Bag().ItemAt(slot));
        panel->Open(std::shared_ptr<Sim::SimItemInstance>(std::shared_ptr<Sim::SimItemInstance>{}, item));
        return *panel;
    }

    test::TempDir data;
    std::unique_ptr<engine::Host> host;
};

TEST_F(WorldSurvival, WorkEatSleepSellSaveRestartAndTravel) {
    Start();
    // Work until too tired to go on: energy gone, hunger down.
    int strokes = 0;
    while (Needs().CanWork() && strokes < 1000) Needs().Worked(), ++strokes;
    EXPECT_FLOAT_EQ(Needs().Energy(), 0);
    const float hungry = Needs().Hunger();
    EXPECT_LT(hungry, 75);

    // An apple fills hunger by its nourishment.
    PanelOn("Apple").Eat();
    EXPECT_NEAR(Needs().Hunger(), hungry + 15, 0.01);

    // In the bed after dark: the night passes, the farmer wakes at six, rested.
    platform::SkyRenderer::Current(*host)->SetTime(std::floor(SkyTime()) + 0.8f);
    const double evening = SkyTime();
    host->Find("Player")->SetPosition(glm::vec3(-100 - 3.4f, 0.1f, -100 + 1.0f));  // at the bed's foot
    Run(10);
    ASSERT_TRUE(host->FindComponent<Sim::UseSpot>()->FarmerInside());
    Press(engine::Key::F);
    Run(90);
    EXPECT_NEAR(SkyTime(), std::floor(evening) + 1.25, 0.002);
    EXPECT_FLOAT_EQ(Needs().Energy(), Sim::Needs::kFull);

    // Ten carrots sell for ten times their price.
    ASSERT_TRUE(Bag().AddNew(Item("Carrot"), 10));
    const int before = Coins();
    PanelOn("Carrot").Sell();
    EXPECT_EQ(Coins(), before + 10 * 5);
    EXPECT_EQ(Bag().CountOf(Item("Carrot")), 0);

    // The coins buy seeds at the stall by the farmhouse.
    host->Find("Player")->SetPosition(host->Find("ShopStall")->Position() + glm::vec3(0, 0.1f, -1));
    Run(10);
    Press(engine::Key::F);
    auto* shop = host->FindComponent<Sim::ShopCounter>();
    ASSERT_TRUE(shop->IsOpen());
    const int seeds = Bag().CountOf(Item("CarrotSeed"));
    shop->BuyGood(0);
    EXPECT_EQ(Bag().CountOf(Item("CarrotSeed")), seeds + 1);
    EXPECT_EQ(Coins(), before + 50 - 3);
    shop->Close();

    // F1, then a new start on the same data: day, time, needs and coins as they were.
    Press(engine::Key::F1);
    const double savedTime = SkyTime();
    const float savedHunger = Needs().Hunger(), savedEnergy = Needs().Energy();
    const int savedCoins = Coins();
    host.reset();
    Start();
    EXPECT_NEAR(SkyTime(), savedTime, 0.001);
    EXPECT_NEAR(Needs().Hunger(), savedHunger, 0.1);
    EXPECT_NEAR(Needs().Energy(), savedEnergy, 0.1);
    EXPECT_EQ(Coins(), savedCoins);

    // Through the portal to the meadow and back: the clock ran on, the coins came along.
    const double leaving = SkyTime();
    host->Find("PortalMeadow")->GetComponent<Sim::Portal>()->Use();
    Run(600);
    ASSERT_EQ(host->GetSceneName(), "Meadow");
    EXPECT_EQ(Coins(), savedCoins);
    host->Find("PortalWorld")->GetComponent<Sim::Portal>()->Use();
    Run(30);
    ASSERT_EQ(host->GetSceneName(), "World");
    EXPECT_NEAR(SkyTime(), leaving + 662.0 / 60 / 1200, 0.0005);
    EXPECT_EQ(Coins(), savedCoins);
}

TEST_F(WorldSurvival, ADamagedCalendarGivesOneLineAndSaneValues) {
    std::filesystem::create_directories(data.Path() / "saves");
    std::ofstream(data.Path() / "saves" / "Calendar.json") << R"({"day": -4, "time": "noon", "hunger": 1e9, "energy": null})";
    Start();
    EXPECT_GE(SkyTime(), 0);
    EXPECT_NEAR(Needs().Hunger(), Sim::Needs::kFull, 0.1);
    EXPECT_FLOAT_EQ(Needs().Energy(), Sim::Needs::kFull);
}

}  // namespace
