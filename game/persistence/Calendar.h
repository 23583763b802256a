#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/System.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// What the calendar keeps: the sky time (whole days counted from day 0, the fraction the time
// of day) and the farmer's needs.
struct CalendarState {
    double skyTime = 0;
    float hunger = 100;
    float energy = 100;
};

// The calendar of this run, kept by the host while scenes come and go, so a trip through a
// portal neither resets the clock nor fills the farmer up.
class CalendarCarry : public engine::System {
public:
    std::optional<CalendarState> state;
};

// Keeps the day, the time of day and the needs in "Calendar.json", beside the player's and
// the inventory's saves, and carries them from scene to scene. The first scene of a run
// takes them from the file (a first run keeps the scene's own start); later scenes from the
// run's carry. The file is written with the F1 save, never on quitting.
class Calendar : public engine::Component {
    HOMESTEAD_COMPONENT(Calendar)
public:
    static void Declare(engine::Declaration<Calendar>& d);

    static constexpr const char* _identifier = "Calendar.json";
    // Days beyond this lose minutes to the sky clock's float precision.
    static constexpr double kMaxDay = 10000;

    // "Day N HH:MM", the first day being Day 1.
    static std::string Text(double skyTime);

    void OnStart() override;
    void OnFrame() override;
    // Hands the state of this moment to the save system inside this call.
    void Save();

private:
    engine::Routine SaveRoutine();
    engine::Routine Load();
    CalendarState Current() const;
    void Apply(const CalendarState& state);
    CalendarCarry& Carry() const;

    bool _loading = false;  // a load from the file is on its way: nothing to carry yet
};

}  // namespace Sim
