#include "game/simulation/TreeGrowth.h"

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Registration.h"
#include "game/simulation/TreeCrop.h"

namespace Sim {

void TreeGrowth::Declare(engine::Declaration<TreeGrowth>& d) {
    d.State("_isRipe", &TreeGrowth::_isRipe)
        .Field("canGrow", &TreeGrowth::canGrow)
        .Field("canUseDung", &TreeGrowth::canUseDung)
        .State("_harvestYielded", &TreeGrowth::_harvestYielded)
        .Field("canRipe", &TreeGrowth::canRipe)
        .Field("crop", &TreeGrowth::crop)
        .Field("currentAge", &TreeGrowth::currentAge)
        .Field("maxAge", &TreeGrowth::maxAge)
        .Field("currecnRipe", &TreeGrowth::currecnRipe)
        .Field("maxRipe", &TreeGrowth::maxRipe)
        .Field("chanceToGrowth", &TreeGrowth::chanceToGrowth)
        .Field("chanceToRipe", &TreeGrowth::chanceToRipe)
        .Field("seed", &TreeGrowth::seed)
        .Field("sprout", &TreeGrowth::sprout)
        .Field("yountTree", &TreeGrowth::yountTree)
        .Field("adultTree", &TreeGrowth::adultTree)
        .Field("cropPoins", &TreeGrowth::cropPoins)
        .State("_state1", &TreeGrowth::_state1)
        .State("_state2", &TreeGrowth::_state2)
        .State("_state3", &TreeGrowth::_state3)
        .State("_state4", &TreeGrowth::_state4)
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

// Trees take only the inside of each band: exactly a quarter or a half shows nothing new, and
// the adult model comes only at maxAge.
void TreeGrowth::CalculateState() {
    if (_state4) return;
    const float x = currentAge / maxAge;
    if (x < 0.25f && !_state1) {
        _state1 = true;
        Spawn(0);
    } else if (x > 0.25f && x < 0.5f && !_state2) {
        _state2 = true;
        Spawn(1);
    } else if (x > 0.5f && x < 0.75f && !_state3) {
        _state3 = true;
        Spawn(2);
    } else if (x == 1) {
        _state4 = true;
        Spawn(3);
    }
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

void TreeGrowth::RipeCooldown(engine::Random& random) {
    // Picked clean, the tree starts ripening anew for its next crop.
    if (!_harvestYielded && _cropsMade && _cropsLeft == 0) {
        _cropsMade = false;
        _harvestYielded = true;
        _isRipe = false;
        currecnRipe = 0;
    }
    const int roll = random.Range(0, 101);
    if (chanceToRipe <= float(roll)) {
        if (currecnRipe < maxRipe) {
            currecnRipe = ClampFromZero(currecnRipe + 1, maxRipe);
        } else {
            _isRipe = true;
            currecnRipe = 0;
        }
    }
    if (_isRipe && _harvestYielded) {
        _isRipe = false;
        SpawnCrops();
    }
}

void TreeGrowth::SpawnCrops() {
    // Checked before the first drop so that bad data cannot drop half the crops.
    if (!cropPoins.empty() && !crop) throw engine::MissingReference("crop");
    // Until the drop is made, the tree is not picked clean.
    ++_drop;
    _cropsLeft = 0;
    _cropsMade = false;
    _harvestYielded = false;
    if (GrowthManager* m = Deferring(_growthManager)) return m->Defer(*this, GrowthManager::kDropCrops);
    DropCrops();
}

void TreeGrowth::DropCrops() {
    for (const engine::ObjectRef& point : cropPoins) {
        const engine::GameObject* p = point.Get();
        if (!p) continue;
        auto& mark = GetHost().Instantiate(crop, p->Position())->AddComponent<TreeCrop>();
        mark.tree = engine::RefTo(*this);
        mark.drop = _drop;
        ++_cropsLeft;
        _cropsMade = true;
    }
}

void TreeGrowth::ApplyDung() {
    if (!canUseDung) return;
    currentAge = ClampFromZero(currentAge + float(GetRandom().Range(2, 5)), maxAge);
}

}  // namespace Sim
