#include "game/simulation/TreeGrowth.h"

#include <algorithm>

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Registration.h"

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

void TreeGrowth::Spawn(int state) {
    const engine::TemplateRef* model = nullptr;
    const char* field = nullptr;
    switch (state) {
        case 0: model = &seed, field = "seed"; break;
        case 1: model = &sprout, field = "sprout"; break;
        case 2: model = &yountTree, field = "yountTree"; break;
        case 3: model = &adultTree, field = "adultTree"; break;
        default: return;
    }
    if (state > 0)
        if (engine::GameObject* previous = _tree.Get()) GetHost().Destroy(*previous);
    if (!*model) throw engine::MissingReference(field);
    _tree = GetHost().Instantiate(*model, Object().Position())->Ref();
}

void TreeGrowth::RipeCooldown(engine::Random& random) {
    // Picked clean, the tree starts ripening anew for its next crop.
    if (!_harvestYielded && !_crops.empty() &&
        std::none_of(_crops.begin(), _crops.end(), [](const engine::ObjectRef& c) { return c.Get(); })) {
        _crops.clear();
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
    _crops.clear();
    for (const engine::ObjectRef& point : cropPoins)
        if (const engine::GameObject* p = point.Get()) _crops.push_back(GetHost().Instantiate(crop, p->Position())->Ref());
    _harvestYielded = false;
}

void TreeGrowth::ApplyDung() {
    if (!canUseDung) return;
    currentAge = ClampFromZero(currentAge + float(GetRandom().Range(2, 5)), maxAge);
}

}  // namespace Sim
