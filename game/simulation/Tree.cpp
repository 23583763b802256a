/*
 * Spawns a tree's food around it, counts the chops it takes and plays its fall. Both spawn methods
 * go through BeginSpawn, which resets the slots and checks the food template, and then MakeFood,
 * which fills one slot per object. Chop only reports that enough strokes were made; Fall is a
 * separate call that runs a coroutine and ends by destroying the tree's object.
 */
#include "game/simulation/Tree.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kMinimumFoodSlots = 3;
}  // namespace

void Tree::Declare(engine::Declaration<Tree>& d) {
    d.Field("amountWood", &Tree::amountWood)
        .Field("amountFood", &Tree::amountFood)
        .Field("food", &Tree::food)
        .Field("wood", &Tree::wood)
        .Field("sapling", &Tree::sapling)
        .Field("chopStrokes", &Tree::chopStrokes)
        .State("_chops", &Tree::_chops)
        .State("foodArray", &Tree::foodArray)
        .Operation("SpawnFood", &Tree::SpawnFood)
        .Operation("SpawnFood2", &Tree::SpawnFood2)
        .Operation("GetFood", &Tree::GetFood);
}

// False means there is nothing to spawn. The slots are reset before that test, so even a tree with
// no food ends up with three empty ones; an amount of 5 gives five slots.
bool Tree::BeginSpawn() {
    GetLog().Line("Spawn food");
    // As many slots as food objects, so that a tree bearing more than three tracks them all.
    foodArray.assign(std::size_t(std::max(amountFood, kMinimumFoodSlots)), engine::ObjectRef());
    if (amountFood < 1) return false;
    if (!food) throw engine::MissingReference("food");
    return true;
}

// Needs a successful BeginSpawn first: it makes sure that food is set and that slot lies inside
// foodArray.
engine::GameObject& Tree::MakeFood(std::size_t slot, const glm::vec3& position, const glm::quat& rotation) {
    engine::GameObject* made = GetHost().Instantiate(food, position, rotation);
    foodArray[slot] = made->Ref();
    made->SetParent(&Object(), true);
    return *made;
}

void Tree::SpawnFood() {
    const glm::vec3 p = Object().Position();
    if (!BeginSpawn()) return;
    const engine::GameObject& prototype = *food.Get()->prototype;
    for (int i = 0; i < amountFood; ++i) {
        engine::GameObject& made = MakeFood(std::size_t(i), prototype.LocalPosition(), prototype.LocalRotation());
        const float dx = GetRandom().Range(-1.0f, 1.0f);
        const float dy = GetRandom().Range(-1.0f, 1.0f);
        const float dz = GetRandom().Range(-1.0f, 1.0f);
        // Replaces the template's own position with one up to 1 unit from the tree on each axis.
        made.SetPosition({p.x + dx, p.y + dy, p.z + dz});
    }
}

void Tree::SpawnFood2() {
    const glm::vec3 p = Object().Position();
    if (!BeginSpawn()) return;
    for (int i = 0; i < amountFood; ++i) {
        const glm::vec3 q = RandomCircle(p, 5);
        // Turns the food's +Z axis from its place on the circle towards the tree.
        const glm::quat r = engine::FromToRotation({0, 0, 1}, p - q);
        GetLog().Line("Spawn food: " + std::to_string(i));
        MakeFood(std::size_t(i), q, r);
    }
}

glm::vec3 Tree::RandomCircle(glm::vec3 center, float radius) {
    // The angle runs from +y towards +x: a roll of 0.25 gives 90 degrees, so the point lies at
    // center.x + radius, level with the center in y.
    const float a = GetRandom().Value() * 360.0f * kDegreesToRadians;
    return {center.x + std::sin(a) * radius, center.y + std::cos(a) * radius, center.z};
}

bool Tree::Chop() {
    // The count is not reset here, so further chops keep returning true.
    return ++_chops >= chopStrokes;
}

void Tree::Fall() { StartRoutine(Falling()); }

// A growing tree shows itself through its stage model, which stands beside it; a tree without
// growth is its own model.
engine::Routine Tree::Falling() {
    constexpr float kSeconds = 0.8f;
    const auto* growth = Object().GetComponent<TreeGrowth>();
    engine::GameObject* model = growth && growth->StageModel() ? growth->StageModel() : &Object();
    // Held as a reference and looked up again each frame, because the model may go while the
    // coroutine waits.
    const engine::ObjectRef shown = model->Ref();
    const glm::quat upright = model->Rotation();
    for (float t = 0; t < 1; t += GetTime().deltaTime / kSeconds) {
        engine::GameObject* m = shown.Get();
        if (!m) break;
        // Slow first, then faster, as a trunk goes over.
        m->SetRotation(glm::angleAxis(glm::radians(85.0f) * t * t, glm::vec3(0, 0, -1)) * upright);
        co_await engine::NextFrame{};
    }
    // Reached as well when the model vanished early, so the tree still goes.
    GetHost().Destroy(Object());
}

}  // namespace Sim
