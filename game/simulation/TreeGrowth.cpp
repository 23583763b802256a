#include "game/simulation/TreeGrowth.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Registration.h"
#include "game/simulation/TreeCrop.h"

namespace Sim {

void TreeGrowth::Declare(engine::Declaration<TreeGrowth>& d) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(TreeGrowth, _tick) == sizeof(engine::Component) &&
                  offsetof(TreeGrowth, _tick) + sizeof(TreeTick) <= kSettledEnd);
#pragma GCC diagnostic pop
    d.State("_isRipe", &TreeGrowth::_tick, &TreeTick::isRipe)
        .Field("canGrow", &TreeGrowth::_tick, &TreeTick::canGrow)
        .Field("canUseDung", &TreeGrowth::canUseDung)
        .State("_harvestYielded", &TreeGrowth::_tick, &TreeTick::harvestYielded)
        .Field("canRipe", &TreeGrowth::_tick, &TreeTick::canRipe)
        .Field("crop", &TreeGrowth::crop)
        .Field("currentAge", &TreeGrowth::_tick, &TreeTick::currentAge)
        .Field("maxAge", &TreeGrowth::_tick, &TreeTick::maxAge)
        .Field("currecnRipe", &TreeGrowth::_tick, &TreeTick::currecnRipe)
        .Field("maxRipe", &TreeGrowth::_tick, &TreeTick::maxRipe)
        .Field("chanceToGrowth", &TreeGrowth::_tick, &TreeTick::chanceToGrowth)
        .Field("chanceToRipe", &TreeGrowth::_tick, &TreeTick::chanceToRipe)
        .Field("seed", &TreeGrowth::seed)
        .Field("sprout", &TreeGrowth::sprout)
        .Field("yountTree", &TreeGrowth::yountTree)
        .Field("adultTree", &TreeGrowth::adultTree)
        .Field("cropPoins", &TreeGrowth::cropPoins)
        .State("_state1", &TreeGrowth::_tick, &TreeTick::state1)
        .State("_state2", &TreeGrowth::_tick, &TreeTick::state2)
        .State("_state3", &TreeGrowth::_tick, &TreeTick::state3)
        .State("_state4", &TreeGrowth::_tick, &TreeTick::state4)
        .State("_tree", &TreeGrowth::_tree)
        .Operation("Grow", static_cast<void (TreeGrowth::*)()>(&TreeGrowth::Grow))
        .Operation("ApplyDung", &TreeGrowth::ApplyDung)
        .Operation("SpawnCrops", &TreeGrowth::SpawnCrops)
        .Operation("AddToGrowthManager", &TreeGrowth::AddToGrowthManager)
        .Operation("RemoveFromGrowthManager", &TreeGrowth::RemoveFromGrowthManager);
}

void TreeGrowth::OnStart() {
    _growthManager = FindGrowthManager(GetHost());
    if (!_growthManager) throw engine::MissingReference(kSystemsObject);
    AddToGrowthManager();
    CalculateState();
}

// The stage model stands beside the tree, not under it, so it would outlive a removed tree.
void TreeGrowth::OnDestroy() {
    if (engine::GameObject* model = _tree.Get()) GetHost().Destroy(*model);
}

void TreeGrowth::AddToGrowthManager() { engine::Require(_growthManager, "_growthManager").AddToTreeGrowth(*this); }
void TreeGrowth::RemoveFromGrowthManager() {
    engine::Require(_growthManager, "_growthManager").RemoveFromTreeGrowth(*this);
}

void TreeGrowth::Publish() {
    if (_tickSlot == 0) return;
    if (GrowthManager* registry = _growthManager.Get()) registry->Refresh(*this);
}

void TreeGrowth::PayOwed() const {
    if (_tickSlot == 0) return;
    if (GrowthManager* registry = _growthManager.Get()) registry->Pay(const_cast<TreeGrowth&>(*this));
}

// Growth j may be owed when after it the tree still draws and its next growth, to age + j + 1,
// enters no stage. A whole age below 2^24 grows exactly: while those ages stay surely below the
// border of the next band that may begin a stage (even after rounding, and the first of them
// not on a border, where a tree enters nothing), the growths are counted, not stepped; the rest
// are stepped one at a time. A band whose stage the tree has entered begins nothing, nor do the
// ages from three quarters to the full age, so a young tree counts up to its full age.
std::uint8_t TreeGrowth::OwableGrowths() const {
    if (!_tick.Draws()) return 0;
    const float maxAge = _tick.maxAge;
    float age = _tick.currentAge;
    int owable = 0;
    const float first = age + 2;
    if (age >= 0 && age == std::floor(age) && age + GrowthTick::kMostOwed + 2 < 16777216.0f &&
        _tick.StageEnteredAt(first) < 0) {
        const float x = first / maxAge;
        if (x != 0.25f && x != 0.5f && x != 0.75f) {
            // The next growth after each counted one must stay inside too: one age ahead.
            owable = GrowthTick::GrowthsSurelyBelow(_tick.NextStageBorder(x), maxAge, age, 1);
            age += float(owable);
        }
    }
    for (; owable < GrowthTick::kMostOwed; ++owable) {
        age += 1;
        if (!(age < maxAge) || _tick.StageEnteredAt(age + 1) >= 0) return std::uint8_t(owable);
    }
    return GrowthTick::kMostOwed;
}

// Steps below maxRipe only, and none after which the tree may drop its crops; a tree picked
// clean restarts its ripening at its next step, which the tree makes itself.
std::uint8_t TreeGrowth::OwableRipenings() const {
    if (!_tick.Ripens() || _tick.PickedClean()) return 0;
    float ripe = _tick.currecnRipe;
    for (int owable = 0; owable < GrowthTick::kMostOwed; ++owable) {
        if (!(ripe < _tick.maxRipe)) return std::uint8_t(owable);
        ripe = ClampFromZero(ripe + 1, _tick.maxRipe);
        if (_tick.harvestYielded && (_tick.isRipe || !(ripe < _tick.maxRipe))) return std::uint8_t(owable);
    }
    return GrowthTick::kMostOwed;
}

void TreeGrowth::CalculateState() {
    PayOwed();
    const int stage = _tick.StageEntered();
    if (stage < 0) return;
    EditGrowth()->EnterStage(stage);
    Spawn(stage);
}

namespace {
// The stage model of a state and the name of its field; none for a state that is no stage.
const engine::TemplateRef* ModelOf(const TreeGrowth& t, int state, const char*& field) {
    switch (state) {
        case 0: field = "seed"; return &t.seed;
        case 1: field = "sprout"; return &t.sprout;
        case 2: field = "yountTree"; return &t.yountTree;
        case 3: field = "adultTree"; return &t.adultTree;
        default: return nullptr;
    }
}

// The registry when it is walking and takes the work over, else none.
GrowthManager* Deferring(const engine::ComponentRef<GrowthManager>& registry) {
    GrowthManager* m = registry.Get();
    return m && m->IsWalking() ? m : nullptr;
}
}  // namespace

// A missing model is found here, in the step that wants it, so its log line names that step.
void TreeGrowth::Spawn(int state) {
    const char* field = nullptr;
    const engine::TemplateRef* model = ModelOf(*this, state, field);
    if (!model) return;
    if (!*model) throw engine::MissingReference(field);
    if (GrowthManager* m = Deferring(_growthManager)) return m->Defer(*this, state);
    ShowModel(state);
}

void TreeGrowth::ShowModel(int state) {
    const char* field = nullptr;
    const engine::TemplateRef* model = ModelOf(*this, state, field);
    if (!model) return;
    if (state > 0)
        if (engine::GameObject* previous = _tree.Get()) GetHost().Destroy(*previous);
    if (!*model) throw engine::MissingReference(field);
    _tree = GetHost().Instantiate(*model, Object().Position())->Ref();
}

void TreeGrowth::SpawnCrops() {
    // Checked before the first drop so that bad data cannot drop half the crops.
    if (!cropPoins.empty() && !crop) throw engine::MissingReference("crop");
    // Until the drop is made, the tree is not picked clean.
    ++_drop;
    {
        auto edit = EditGrowth();
        edit->cropsLeft = 0;
        edit->cropsMade = false;
        edit->harvestYielded = false;
    }
    if (GrowthManager* m = Deferring(_growthManager)) return m->Defer(*this, GrowthManager::kDropCrops);
    DropCrops();
}

void TreeGrowth::DropCrops() {
    auto edit = EditGrowth();
    for (const engine::ObjectRef& point : cropPoins) {
        const engine::GameObject* p = point.Get();
        if (!p) continue;
        auto& mark = GetHost().Instantiate(crop, p->Position())->AddComponent<TreeCrop>();
        mark.tree = engine::RefTo(*this);
        mark.drop = _drop;
        ++edit->cropsLeft;
        edit->cropsMade = true;
    }
}

void TreeGrowth::ApplyDung() {
    if (!canUseDung) return;
    auto growth = EditGrowth();  // first: the age it adds to includes what it was owed
    growth->currentAge = ClampFromZero(growth->currentAge + float(GetRandom().Range(2, 5)), growth->maxAge);
}

}  // namespace Sim
