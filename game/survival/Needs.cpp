/*
 * Keeps two counters that drain toward zero and turns them into a walking speed and leave to work.
 * Frames, strokes and sleep subtract through Lose, which clamps at zero and hands the old value to
 * Warn, so a message comes at the moment a threshold is crossed. Eat, Restore and the energy
 * refill in Slept write the counters directly and give no such warning.
 */
#include "game/survival/Needs.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "game/ui/MessageFeed.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

void Needs::Declare(engine::Declaration<Needs>& d) {
    d.Field("hungerPerDay", &Needs::hungerPerDay)
        .Field("walkingFactor", &Needs::walkingFactor)
        .Field("hungerPerStroke", &Needs::hungerPerStroke)
        .Field("energyPerStroke", &Needs::energyPerStroke)
        .Field("sleepingFactor", &Needs::sleepingFactor)
        .Field("exhaustedSpeed", &Needs::exhaustedSpeed)
        .Field("lateNightEnergyPerDay", &Needs::lateNightEnergyPerDay)
        .State("_hunger", &Needs::_hunger)
        .State("_energy", &Needs::_energy)
        .Operation("Eat", &Needs::Eat);
}

Needs* Needs::Of(const engine::Host& host) { return host.FindComponent<Needs>(); }

namespace {
// A need's value from outside: a number kept within 0 and full, anything else full.
float Sane(float value, const char* name, std::string& fault) {
    // 120 becomes 100 and -5 becomes 0, while NaN and either infinity become full; each adds its
    // name to fault.
    if (std::isfinite(value) && value >= 0 && value <= Needs::kFull) return value;
    fault += std::string(fault.empty() ? "" : ", ") + name + " " + (std::isfinite(value) ? std::to_string(value) : "not a number");
    return std::isfinite(value) ? std::clamp(value, 0.0f, Needs::kFull) : Needs::kFull;
}
}  // namespace

void Needs::Restore(float hunger, float energy, const std::string& source) {
    std::string fault;
    _hunger = Sane(hunger, "hunger", fault);
    _energy = Sane(energy, "energy", fault);
    if (!fault.empty())
        GetLog().Line(source + ": " + fault + " outside 0 to 100; taken as " + std::to_string(int(_hunger)) + " and " +
                      std::to_string(int(_energy)));
}

void Needs::Eat(float amount) {
    if (!std::isfinite(amount) || amount <= 0) return;
    _hunger = std::min(kFull, _hunger + amount);
}

bool Needs::CanWork() {
    if (_hunger > 0 && _energy > 0) return true;
    // With both at zero the message names hunger, which is tested first.
    ShowMessage(GetHost(), _hunger <= 0 ? "Too hungry to work: eat something" : "Too tired to work: sleep in your bed");
    return false;
}

void Needs::Worked() {
    Lose(_hunger, hungerPerStroke);
    Lose(_energy, energyPerStroke);
}

void Needs::Slept(double days) {
    _energy = kFull;
    // Sleeping from 3.8 to 4.25 is 0.45 days: at the defaults 0.45 * 40 * 0.25 takes 4.5 hunger.
    Lose(_hunger, float(days) * hungerPerDay * sleepingFactor);
}

float Needs::SpeedFactor() const { return _hunger <= 0 || _energy <= 0 ? exhaustedSpeed : 1.0f; }

void Needs::OnFrame() {
    const platform::SkyRenderer* sky = platform::SkyRenderer::Current(GetHost());
    const float dayLength = sky ? sky->dayLengthMinutes * 60 : 1200;
    // Written to turn away NaN as well as zero, since days divides by it.
    if (!(dayLength > 0)) return;
    const engine::Input& input = GetHost().GetInput();
    const bool walking = input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0;
    const float days = GetTime().deltaTime / dayLength;
    // Without a sky a day lasts 1200 seconds, so at the defaults standing still costs 40 / 1200,
    // about 0.033 hunger a second, and walking 0.05.
    Lose(_hunger, hungerPerDay * days * (walking ? walkingFactor : 1.0f));
    if (sky && LateNight(sky->TimeOfDay())) Lose(_energy, lateNightEnergyPerDay * days);
}

void Needs::Lose(float& need, float amount) {
    if (!std::isfinite(amount) || amount <= 0) return;
    const float before = need;
    need = std::max(0.0f, need - amount);
    Warn(need, before);
}

// The address tells which need it is, so callers must pass the member itself, not a copy. Falling
// from 21 to 18 warns of low, 18 to 15 says nothing, and 25 to 0 gives only the zero message.
void Needs::Warn(const float& need, float before) {
    const bool hunger = &need == &_hunger;
    if (before > 0 && need <= 0)
        ShowMessage(GetHost(), hunger ? "You are starving: you walk slowly and cannot work until you eat"
                                      : "You are exhausted: you walk slowly and cannot work until you sleep");
    else if (before > kLow && need <= kLow)
        ShowMessage(GetHost(), hunger ? "You are getting hungry" : "You are getting tired");
}

}  // namespace Sim
