#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "game/items/Pickup.h"
#include "game/player/PlayerController.h"
#include "game/player/ToolUse.h"
#include "game/simulation/PlantGrowth.h"
#include "game/world/MapController.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemDatabase.h"
#include "scenes/WorldGame.h"

namespace {

// The world scene with a clear patch around the farmer, who stands at (100.5, 100.5) facing
// +z; the cell in front is (100, 101). Each case puts one thing there and uses one tool.
struct ToolFixture {
    ToolFixture() {
        for (int x = 95; x < 106; ++x)
            for (int z = 95; z < 110; ++z)
                if (engine::GameObject* o = Map().TakeOffMap({float(x), 0, float(z)})) game.Host().Destroy(*o);
        Player().SetPosition({100.5f, 0, 100.5f});
        game.Run(0.5f);
    }
    engine::GameObject& Player() { return *game.Host().Find("Player"); }
    Sim::MapController& Map() { return *game.Host().Find("Map")->GetComponent<Sim::MapController>(); }
    const Sim::SimItemDefinition& Def(const std::string& name) {
        auto* items = game.Host().FindSystem<platform::InventorySystem>()->Database("Items");
        return *dynamic_cast<const Sim::SimItemDefinition*>(items->FindByName(name));
    }
    void Equip(const char* item) {
        Player().GetComponent<Sim::PlayerController>()->SetupEquippedComponent(item ? Def(item).EquippedComponent() : nullptr);
    }
    engine::GameObject* Ahead() { return Map().ObjectAt({100.5f, 0, 101.5f}); }
    void Put(const char* building) { Map().PlaceOnCell({100.5f, 0, 101.5f}, *Def(building).BuildingComponent()); }
    // Uses as often as asked, each once the tool is ready again; whether the last one acted.
    bool Use(int times = 1) {
        bool acted = false;
        for (int i = 0; i < times; ++i, game.Run(1.6f)) acted = Player().GetComponent<Sim::ToolUse>()->Use();
        return acted;
    }

    test::TempDir data;
    test::WorldGame game{data.Path()};
};

// Only the equipped tool changes; what stands in front is the case's.
TEST(ToolUse, NothingInFrontOrTheWrongToolDoesNothing) {
    struct Case {
        const char* tool;
        const char* inFront;  // a building put on the cell ahead, or none
    };
    for (const Case c : {Case{nullptr, nullptr}, Case{"Axe", nullptr}, Case{"FishingRod", nullptr}, Case{"Axe", "Rock"},
                         Case{nullptr, "Rock"}, Case{nullptr, "CarrotSeed"}}) {
        ToolFixture f;
        f.Equip(c.tool);
        if (c.inFront) f.Put(c.inFront);
        engine::GameObject* before = f.Ahead();
        const std::vector<std::string> bag = f.game.BagText();
        EXPECT_FALSE(f.Use()) << (c.tool ? c.tool : "hands") << " on " << (c.inFront ? c.inFront : "nothing");
        EXPECT_EQ(f.game.BagText(), bag);
        EXPECT_EQ(f.Ahead(), before);
    }
}

TEST(ToolUse, ShovelDigsRocksOutAndTillsFreeGround) {
    ToolFixture f;
    f.Equip("Shovel");
    f.Put("Rock");
    EXPECT_TRUE(f.Use());
    EXPECT_NE(f.Ahead(), nullptr) << "a rock takes two strokes";
    EXPECT_TRUE(f.Use());
    EXPECT_EQ(f.game.BagText()[1], "7 Stone");
    EXPECT_EQ(f.Ahead(), nullptr);
    EXPECT_TRUE(f.Use());
    ASSERT_NE(f.Ahead(), nullptr);
    EXPECT_EQ(f.Ahead()->Name(), "Plot");

    f.Equip("CarrotSeed");  // a seed in hand goes onto the plot
    EXPECT_TRUE(f.Use());
    ASSERT_NE(f.Ahead(), nullptr);
    EXPECT_EQ(f.Ahead()->Name(), "CarrotPatch");
    EXPECT_EQ(f.game.BagText()[6], "2 CarrotSeed");
}

// Wheat stays and grows again from a smaller stage; its seed finds the bag full and lies
// on the ground, where the hands leave it for what still fits (an apple).
TEST(ToolUse, HandsHarvestGrownCropsAndPickUpWhatLiesAround) {
    ToolFixture f;
    f.Equip("Axe");  // nothing to chop: the hands take over
    f.Put("WheatSeed");
    auto& wheat = *f.Ahead()->GetComponent<Sim::PlantGrowth>();
    EXPECT_FALSE(f.Use()) << "not grown yet";
    wheat.EditGrowth()->currentAge = wheat.Growth().maxAge;
    EXPECT_TRUE(f.Use());
    EXPECT_EQ(f.game.BagText()[7], "2 Wheat");
    EXPECT_LT(wheat.Growth().currentAge, wheat.Growth().maxAge / 2) << "back to a quarter of its age, growing again";
    EXPECT_EQ(f.Ahead(), &wheat.Object()) << "it stays";

    std::string error;
    // A handle, not the object: once picked up the apple goes, and its memory with it.
    const engine::ObjectRef apple =
        f.game.Host().Instantiate(f.game.Host().GetTemplates().Get("crops/Apple", error), {100.5f, 0.1f, 101})->Ref();
    f.game.Run(0.1f);
    EXPECT_TRUE(f.Use());
    EXPECT_TRUE(!apple.Get() || apple->IsDestroyRequested());
    EXPECT_EQ(f.game.BagText()[3], "4 Apple");
    EXPECT_EQ(f.game.Host().FindComponent<Sim::Pickup>()->item->Name(), "WheatSeed") << "still there";
}

TEST(ToolUse, TheRodCatchesAFishFromTheWaterAfterAWait) {
    ToolFixture f;
    f.Player().SetPosition({122, 0, 136});  // the pond lies north of here
    f.game.Run(0.1f);
    f.Equip("FishingRod");
    EXPECT_TRUE(f.Use());
    EXPECT_EQ(f.game.BagText()[7], "");
    f.game.Run(3);
    EXPECT_EQ(f.game.BagText()[7], "1 Fish");
}

}  // namespace
