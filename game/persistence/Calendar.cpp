/*
 * Carries sky time, hunger and energy from scene to scene and to and from the save file. OnStart
 * applies the host's carry if there is one and otherwise starts Load. OnFrame then refreshes the
 * carry, but not while _loading is set: a carry taken too early would hold the scene's starting
 * values, and the next scene would use them instead of the file.
 */
#include "game/persistence/Calendar.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Host.h"
#include "engine/scene/FieldCodec.h"
#include "engine/data/Json.h"
#include "game/survival/Needs.h"
#include "platform/save/SaveSystem.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

void Calendar::Declare(engine::Declaration<Calendar>& d) {
    d.State("_loading", &Calendar::_loading).Operation("Save", &Calendar::Save);
}

std::string Calendar::Text(double skyTime) {
    if (!std::isfinite(skyTime) || skyTime < 0) skyTime = 0;
    // For 2.5 the day is 2 and the minutes 720, printed as "Day 3 12:00". The min keeps a time a
    // hair before midnight at 23:59 rather than 24:00.
    const double day = std::floor(skyTime);
    // A hair over, so 0.3 of a day reads 07:12 and not the 07:11 its binary form is under.
    const int minutes = std::min(24 * 60 - 1, int((skyTime - day) * 24 * 60 + 1e-6));
    char text[48];
    std::snprintf(text, sizeof text, "Day %.0f %02d:%02d", day + 1, minutes / 60, minutes % 60);
    return text;
}

CalendarCarry& Calendar::Carry() const {
    auto* carry = GetHost().FindSystem<CalendarCarry>();
    if (!carry) throw engine::Error("the calendar's carry is not installed");
    return *carry;
}

void Calendar::OnStart() {
    CalendarCarry& carry = Carry();
    if (carry.state) {
        Apply(*carry.state);
        return;
    }
    _loading = true;
    StartRoutine(Load());
}

void Calendar::OnFrame() {
    if (!_loading) Carry().state = Current();
}

// Where the sky or the needs are absent, the defaults of CalendarState stand in for them.
CalendarState Calendar::Current() const {
    CalendarState s;
    if (const auto* sky = platform::SkyRenderer::Current(GetHost())) s.skyTime = sky->SkyTime();
    if (const auto* needs = Needs::Of(GetHost())) {
        s.hunger = needs->Hunger();
        s.energy = needs->Energy();
    }
    return s;
}

void Calendar::Apply(const CalendarState& state) {
    if (auto* sky = platform::SkyRenderer::Current(GetHost())) {
        sky->SetTime(float(state.skyTime));
        sky->Apply();
    }
    if (auto* needs = Needs::Of(GetHost())) needs->Restore(state.hunger, state.energy, _identifier);
}

void Calendar::Save() { StartRoutine(SaveRoutine()); }

engine::Routine Calendar::SaveRoutine() {
    const CalendarState s = Current();
    // The file holds the sky time in two parts: 12.25 is saved as day 12 and time 0.25, and Load
    // adds them again.
    const double day = std::floor(s.skyTime);
    engine::Json value = {{"day", day}, {"time", s.skyTime - day}, {"hunger", s.hunger}, {"energy", s.energy}};
    co_await platform::SaveSystem::Of(GetHost()).SaveJson(_identifier, std::move(value));
}

namespace {
// A member of the saved calendar: a finite number within [low, high], or fallback with the
// reason added to fault.
double Member(const engine::Json& j, const char* name, double low, double high, double fallback, std::string& fault) {
    const auto it = j.find(name);
    // NAN marks a missing or non-numeric member, which ends in the fallback. A finite number out
    // of range is clamped instead, so day 20000 becomes 10000.
    const double value = it != j.end() && it->is_number() ? it->get<double>() : NAN;
    if (std::isfinite(value) && value >= low && value <= high) return value;
    fault += std::string(fault.empty() ? "" : "; ") + "\"" + name + "\" " +
             (it == j.end() ? "missing" : it->is_number() ? "out of range" : "not a number");
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
}  // namespace

engine::Routine Calendar::Load() {
    engine::Json j;
    try {
        j = co_await platform::SaveSystem::Of(GetHost()).Load<engine::Json>(_identifier);
    } catch (...) {
        // Nothing saved (a first run) or a file that cannot be read: the scene's own start
        // stands, and from now on it is what the run carries.
        _loading = false;
        throw;
    }
    _loading = false;
    // These values stand whole if the file holds no object. Otherwise only the time of day falls
    // back to them; a missing day becomes 0 and missing needs become full.
    CalendarState s = Current();
    std::string fault;
    if (!j.is_object()) {
        fault = "expected an object, got " + engine::JsonKind(j);
    } else {
        const double day = std::floor(Member(j, "day", 0, kMaxDay, 0, fault));
        const double time = Member(j, "time", 0, std::nextafter(1.0, 0.0), s.skyTime - std::floor(s.skyTime), fault);
        s = {day + time, float(Member(j, "hunger", 0, Needs::kFull, Needs::kFull, fault)),
             float(Member(j, "energy", 0, Needs::kFull, Needs::kFull, fault))};
    }
    if (!fault.empty()) GetLog().Line(GetHost().Describe(*this) + ": " + _identifier + ": " + fault + "; using sane values");
    Apply(s);
    // No wait lies between clearing _loading and this line, so OnFrame cannot store the scene's
    // starting values in between.
    Carry().state = s;
}

}  // namespace Sim
