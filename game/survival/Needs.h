#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace Sim {

// The farmer's hunger and energy, each from 0 (empty) to 100 (full). Hunger falls with game
// time, faster while walking, and with every tool stroke; energy falls with tool strokes and,
// late at night, with staying up, and comes back with sleep. At zero of either the farmer walks slower and cannot use tools: the
// game never ends over it, it only slows the farmer down, and a message says why.
class Needs : public engine::Component {
    HOMESTEAD_COMPONENT(Needs)
public:
    static void Declare(engine::Declaration<Needs>& d);

    static constexpr float kFull = 100;
    // Below this a need warns once, so running out never comes as a surprise.
    static constexpr float kLow = 20;

    float hungerPerDay = 40;        // hunger lost in one sky day of standing still
    float walkingFactor = 1.5f;     // how much faster hunger falls while walking
    float hungerPerStroke = 1;      // hunger one tool stroke costs
    float energyPerStroke = 3;      // energy one tool stroke costs
    float sleepingFactor = 0.25f;   // hunger lost asleep, against awake, per hour slept
    float exhaustedSpeed = 0.5f;    // the walking speed's factor with a need at zero
    float lateNightEnergyPerDay = 60;  // energy staying up costs, per sky day, from 21:00 to 06:00

    // The scene's needs, or null when the scene has none.
    static Needs* Of(const engine::Host& host);

    float Hunger() const { return _hunger; }
    float Energy() const { return _energy; }
    // Sets both, kept within 0 and 100; what lay outside (or was not a number) is reported in
    // one log line naming where it came from.
    void Restore(float hunger, float energy, const std::string& source);

    // Eating fills hunger by the food's amount, up to full.
    void Eat(float amount);
    // Whether the farmer can use a tool now; when not, a message says why.
    bool CanWork();
    // One tool stroke's cost.
    void Worked();
    // A night's sleep of that many sky days: energy full again, a little hunger gone.
    void Slept(double days);
    // The walking speed's factor now: 1, or slower with a need at zero.
    float SpeedFactor() const;

    void OnFrame() override;

private:
    void Lose(float& need, float amount);
    // Whether the time of day is late at night, when staying up tires.
    static bool LateNight(float timeOfDay) { return timeOfDay >= 0.875f || timeOfDay < 0.25f; }
    // The warning texts for a need at low and at zero.
    void Warn(const float& need, float before);

    float _hunger = kFull;
    float _energy = kFull;
};

}  // namespace Sim
