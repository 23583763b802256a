/*
 * Loads the real world scene and adds two plants and three trees from the game's own templates, to
 * see that they register with the Systems object and age while the scene runs. The registry is
 * counted before and after, because the scene brings plants and trees of its own. At the end the
 * log is searched for messages about the objects involved.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/Tree.h"
#include "game/simulation/TreeGrowth.h"
#include "support/TestHost.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The game's own world scene and growing templates: wired, loadable and growing.
TEST(WorldSimulation, GameTemplatesRegisterAndGrowInTheWorldScene) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    ASSERT_TRUE(host->LoadScene("World"));
    host.Play();
    host.Run(1);  // the generated world registers its own plants and trees first
    auto& registry = *host->Find("Systems")->GetComponent<Sim::GrowthManager>();
    const std::size_t plants = registry.plantGrowths.size(), trees = registry.treeGrowths.size();
    std::vector<engine::GameObject*> made;
    for (const char* name : {"plants/Wheat", "plants/Carrot", "trees/AppleTree", "trees/PineTree", "trees/BananaTree"}) {
        std::string error;
        engine::TemplateRef t = host->GetTemplates().Get(name, error);
        ASSERT_TRUE(t) << name << ": " << error;
        made.push_back(host->Instantiate(t, {3, 0, 3}));
    }
    host.Run(600);  // ten seconds of a morning
    EXPECT_EQ(registry.plantGrowths.size(), plants + 2);
    // Three trees were made but the count rises by two: the banana tree gets its food through its
    // Tree component instead, as used below.
    EXPECT_EQ(registry.treeGrowths.size(), trees + 2);
    EXPECT_TRUE(host->Find("Systems")->GetComponent<Sim::GlobalManager>()->IsDay());
    EXPECT_GT(made[0]->GetComponent<Sim::PlantGrowth>()->Growth().currentAge, 0);
    EXPECT_GT(made[2]->GetComponent<Sim::TreeGrowth>()->Growth().currentAge, 0);
    EXPECT_EQ(made[2]->GetComponent<Sim::TreeGrowth>()->cropPoins.size(), 3u);
    // The reference must lead to the new tree's own child, not to an object of the template.
    EXPECT_EQ(made[2]->GetComponent<Sim::TreeGrowth>()->cropPoins[0].Get(), &made[2]->Child(0));
    EXPECT_NE(host->Find("TreeSeed"), nullptr);
    const std::size_t bananaTreeParts = made[4]->ChildCount();
    made[4]->GetComponent<Sim::Tree>()->SpawnFood2();
    EXPECT_EQ(made[4]->ChildCount(), bananaTreeParts + 3);
    const std::vector<std::string> log = host.TakeLog();  // other parts of the scene may have their say
    // Component messages read like "Scene: Object/Component: ...", so the text between the colon
    // and the slash picks out these objects and lets other lines pass.
    for (const char* object : {"Systems", "Sky", "Wheat", "Carrot", "AppleTree", "PineTree", "BananaTree"})
        EXPECT_THAT(log, Not(Contains(HasSubstr(std::string(": ") + object + "/")))) << object;
}

}  // namespace
