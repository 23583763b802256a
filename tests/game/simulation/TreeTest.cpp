/*
 * Checks the two ways a tree makes its food: scattered close around itself, or set in a ring and
 * turned towards it. Each check loads a scene with one tree and reads the result from foodArray,
 * the tree's children and the log. After a second spawn the array holds the newer food, while the
 * children keep both lots.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "SimulationFixture.h"
#include "game/simulation/Tree.h"

namespace {

using ::testing::ElementsAre;
using Sim::Tree;

class TreeTest : public test::SimulationTest {
protected:
    Tree& LoadTree(int amountFood) {
        // The template stands 40 units up and is turned by 90 degrees, so food left at the
        // template's own position fails the distance checks and food that lost its rotation fails
        // the scatter test.
        WriteTemplate("Banana", R"({"name": "Banana", "position": [0, 40, 0], "euler": [0, 90, 0]})");
        Load(R"({"name": "Palm", "position": [4, 1, -2], "components": [{"type": "Tree", "fields": {
            "food": "Banana", "amountFood": )" + std::to_string(amountFood) + "}}]},");
        // Drops what loading logged, so a test can compare the whole log with what the spawn
        // itself wrote.
        host.TakeLog();
        return Get<Tree>("Palm");
    }
    std::vector<engine::GameObject*> Listed(const Tree& tree) {
        std::vector<engine::GameObject*> objects;
        for (const auto& ref : tree.foodArray) objects.push_back(ref.Get());
        return objects;
    }
    const glm::vec3 p{4, 1, -2};
};

TEST_F(TreeTest, ScatteredFoodLiesWithinOneUnitOnEachAxisUnderTheTree) {
    Tree& tree = LoadTree(40);
    tree.SpawnFood();
    EXPECT_THAT(host.TakeLog(), ElementsAre("Spawn food"));
    ASSERT_EQ(tree.foodArray.size(), 40u) << "more than three are all tracked";
    for (engine::GameObject* food : Listed(tree)) {
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->Parent(), &tree.Object());
        const glm::vec3 d = food->Position() - p;
        EXPECT_LE(std::fabs(d.x), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(d.y), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(d.z), 1.0f + 1e-5f);
        EXPECT_NEAR(glm::dot(food->Rotation(), engine::EulerDegrees({0, 90, 0})), 1.0f, 1e-5f) << "rotated as the template";
    }
}

TEST_F(TreeTest, RingFoodLiesFiveUnitsAwayInThePlaneOfTheTreeAndFacesIt) {
    Tree& tree = LoadTree(3);
    tree.SpawnFood2();
    EXPECT_THAT(host.TakeLog(), ElementsAre("Spawn food", "Spawn food: 0", "Spawn food: 1", "Spawn food: 2"));
    for (engine::GameObject* food : Listed(tree)) {
        ASSERT_NE(food, nullptr);
        const glm::vec3 q = food->Position();
        EXPECT_NEAR(glm::length(q - p), 5.0f, 1e-4f);
        EXPECT_EQ(q.z, p.z);
        EXPECT_NEAR(glm::dot(food->Forward(), glm::normalize(p - q)), 1.0f, 1e-4f);
        EXPECT_EQ(food->Parent(), &tree.Object());
    }
}

TEST_F(TreeTest, FoodSlotsAndRepeatedSpawns) {
    struct Case {
        int amountFood;
        std::size_t slots;
        int made;
    };
    // There are at least three slots whatever the amount: 2 leaves the third one null, 5 widens
    // the array to five, and 0 or -2 makes nothing. The log has one opening line plus one for each
    // food made.
    for (const Case c : {Case{0, 3, 0}, Case{-2, 3, 0}, Case{2, 3, 2}, Case{5, 5, 5}}) {
        Tree& tree = LoadTree(c.amountFood);
        tree.SpawnFood2();
        EXPECT_EQ(tree.foodArray.size(), c.slots) << c.amountFood;
        int made = 0;
        for (engine::GameObject* food : Listed(tree)) made += food != nullptr;
        EXPECT_EQ(made, c.made) << c.amountFood;
        EXPECT_EQ(int(tree.Object().ChildCount()), c.made) << c.amountFood;
        EXPECT_EQ(host.TakeLog().size(), std::size_t(1 + c.made)) << c.amountFood;
    }

    Tree& tree = LoadTree(2);
    tree.SpawnFood();
    const auto first = Listed(tree);
    tree.SpawnFood();
    EXPECT_EQ(tree.Object().ChildCount(), 4u) << "the first spawn's food stays on the tree";
    // The second spawn writes over slots 0 and 1; slot 2 stays null because the amount is 2.
    EXPECT_NE(Listed(tree)[0], first[0]);
    EXPECT_EQ(Listed(tree)[2], nullptr);
}

}  // namespace
