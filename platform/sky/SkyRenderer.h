#pragma once
#include <string>
#include <vector>

#include "engine/scene/Declaration.h"
#include "platform/sky/SkyLighting.h"
#include "platform/sky/SkyProfile.h"

namespace engine {
class Host;
}

namespace platform {

// The sky: a clock counted in days (the fraction is the time of day) that runs at a day
// length set in scene data, the sky profiles with their colour gradients, and the lighting the
// drawing reads. The scene's first active SkyRenderer is the current one.
class SkyRenderer : public engine::Component {
    HOMESTEAD_COMPONENT(SkyRenderer)
public:
    static void Declare(engine::Declaration<SkyRenderer>& d);

    float dayLengthMinutes = 20;  // minutes of game time per sky day
    float startTime = 0.3f;       // sky time when the scene starts, in days
    bool progressTime = true;     // false holds the clock
    std::vector<SkyProfile> profiles;
    std::string activeProfile;    // a profile's name; empty: the first profile

    // The current sky of the host's scene, or null when the scene has none.
    static SkyRenderer* Current(engine::Host& host);

    // Days since day 0; the whole part counts days, the fraction is the time of day.
    float SkyTime() const { return float(_time); }
    void SetTime(float days);
    // The fraction of the sky time in [0, 1).
    float TimeOfDay() const;

    // The active profile; null when there are no profiles.
    SkyProfile* ActiveProfile();
    void SetActiveProfile(std::string name);

    // Recomputes the sky colours, the sun and the ambient light for the current time of day.
    void Apply();
    const SkyLighting& Lighting() const { return _lighting; }

    void OnCreate() override;
    void OnFrame() override;

private:
    // Kept in double: a float clock in days stops advancing by frame-sized steps after a
    // few weeks of play.
    double _time = 0;
    SkyLighting _lighting;
    bool _reportedProfile = false;
};

}  // namespace platform
