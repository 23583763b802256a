#include "game/simulation/PlantGrowth.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Registration.h"

namespace Sim {

void PlantGrowth::Declare(engine::Declaration<PlantGrowth>& d) {
    // What a settled growth touches: one cache line of a component at a 32-byte boundary.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(PlantGrowth, _tick) == sizeof(engine::Component) &&
                  offsetof(PlantGrowth, _nextScale) + sizeof(float) <= kSettledEnd &&
                  kSettledEnd - sizeof(engine::Component) <= 32);
#pragma GCC diagnostic pop
    d.State("_isRipe", &PlantGrowth::_isRipe)
        .Field("canGrow", &PlantGrowth::_tick, &GrowthTick::canGrow)
        .Field("canUseDung", &PlantGrowth::canUseDung)
        .Field("currentAge", &PlantGrowth::_tick, &GrowthTick::currentAge)
        .Field("maxAge", &PlantGrowth::_tick, &GrowthTick::maxAge)
        .Field("chanceToGrowth", &PlantGrowth::_tick, &GrowthTick::chanceToGrowth)
        .Field("growingPart", &PlantGrowth::growingPart)
        .State("_scale", &PlantGrowth::_scale)
        .State("_nextScale", &PlantGrowth::_nextScale)
        .State("_growedScale1", &PlantGrowth::_growedScale1)
        .State("_growedScale2", &PlantGrowth::_growedScale2)
        .State("_growedScale3", &PlantGrowth::_growedScale3)
        .State("_growedScale4", &PlantGrowth::_growedScale4)
        .Operation("Grow", static_cast<void (PlantGrowth::*)()>(&PlantGrowth::Grow))
        .Operation("ApplyDung", &PlantGrowth::ApplyDung)
        .Operation("AddToGrowthManager", &PlantGrowth::AddToGrowthManager)
        .Operation("RemoveFromGrowthManager", &PlantGrowth::RemoveFromGrowthManager);
}

void PlantGrowth::OnStart() {
    _growthManager = FindGrowthManager(GetHost());
    if (!_growthManager) throw engine::MissingReference(kSystemsObject);
    AddToGrowthManager();
    Grown().SetLocalScale(glm::vec3(_scale));
}

// The tilled soil under a patch stays its size; only the part that grows is scaled.
engine::GameObject& PlantGrowth::Grown() {
    engine::GameObject* part = growingPart.Get();
    return part ? *part : Object();
}

void PlantGrowth::AddToGrowthManager() { engine::Require(_growthManager, "_growthManager").AddToPlantGrowth(*this); }
void PlantGrowth::RemoveFromGrowthManager() {
    engine::Require(_growthManager, "_growthManager").RemoveFromPlantGrowth(*this);
}

void PlantGrowth::PayOwed() const {
    if (_tickSlot == 0) return;
    if (GrowthManager* registry = _growthManager.Get()) registry->Pay(const_cast<PlantGrowth&>(*this));
}

void PlantGrowth::Publish() {
    if (_tickSlot == 0) return;
    if (GrowthManager* registry = _growthManager.Get()) registry->Refresh(*this);
}

int PlantGrowth::StageBegun(float r) const {
    if (_nextScale == 1) return 0;
    if (r >= 0.25f && r < 0.5f && !_growedScale1) return 1;
    if (r >= 0.5f && r < 0.75f && !_growedScale2) return 2;
    if (r >= 0.75f && r < 1 && !_growedScale3) return 3;
    if (r == 1 && !_growedScale4) return 4;
    return 0;
}

// A whole age below 2^24 grows exactly: the growths that keep the age ratio surely inside its
// present band (below the next border even after rounding) are counted without being made,
// when the band begins no stage; the rest are made one at a time, as the walk makes them.
std::uint8_t PlantGrowth::OwableGrowths() const {
    if (!_tick.Draws()) return 0;
    const float maxAge = _tick.maxAge;
    float age = _tick.currentAge;
    int owable = 0;
    if (age >= 0 && age == std::floor(age) && age + GrowthTick::kMostOwed < 16777216.0f) {
        const float r = age / maxAge;
        if (!StageBegun(r)) {
            const double border = r < 0.25f ? 0.25 : r < 0.5f ? 0.5 : r < 0.75f ? 0.75 : 1.0;
            owable = GrowthTick::GrowthsSurelyBelow(border, maxAge, age, 0);
            age += float(owable);
        }
    }
    for (; owable < GrowthTick::kMostOwed; ++owable) {
        age += 1;
        if (!(age < maxAge) || StageBegun(age / maxAge)) return std::uint8_t(owable);
    }
    return GrowthTick::kMostOwed;
}

void PlantGrowth::CalculateScale() {
    switch (StageBegun(GetAgeRatio())) {
        case 1:
            _growedScale1 = true;
            _nextScale = 0.25f;
            break;
        case 2:
            _scale = _nextScale;
            _nextScale = 0.5f;
            _growedScale2 = true;
            break;
        case 3:
            _scale = _nextScale;
            _nextScale = 0.75f;
            _growedScale3 = true;
            break;
        case 4:
            _scale = _nextScale;
            _nextScale = 1;
            _growedScale4 = true;
            break;
        default:
            return;
    }
    // The registry steps the animations of the plants it knows (a plant wave begins thousands
    // at once); one without it animates itself.
    GrowthManager* registry = _growthManager.Get();
    if (!registry) {
        StartRoutine(GrowAnimation());
        return;
    }
    float progress = 0;
    if (StepAnimation(progress)) registry->Animate(*this, progress);
}

// Reads _scale and _nextScale afresh each step, so a stage reached mid-animation takes over
// where the fields now point; each animation keeps its own progress.
bool PlantGrowth::StepAnimation(float& progress) {
    progress += 2 * GetTime().deltaTime;
    Grown().SetLocalScale(glm::vec3(_scale + (_nextScale - _scale) * std::min(progress, 1.0f)));
    return progress < 1;
}

engine::Routine PlantGrowth::GrowAnimation() {
    for (float progress = 0; StepAnimation(progress);) co_await engine::NextFrame{};
}

void PlantGrowth::Restart(float age) {
    EditGrowth()->currentAge = ClampFromZero(age, _tick.maxAge);
    _growedScale1 = _growedScale2 = _growedScale3 = _growedScale4 = false;
    _scale = kStartScale;
    _nextScale = 0;
    Grown().SetLocalScale(glm::vec3(_scale));
    CalculateScale();
}

void PlantGrowth::ApplyDung() {
    if (!canUseDung) return;
    auto growth = EditGrowth();  // first: the age it adds to includes what it was owed
    growth->currentAge = ClampFromZero(growth->currentAge + float(GetRandom().Range(2, 5)), growth->maxAge);
}

}  // namespace Sim
