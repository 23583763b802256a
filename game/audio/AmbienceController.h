#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace Sim {

// The sound of the place: a day loop and a night loop, cross-faded by the sky's time of day
// (day from a little after sunrise to a little before sunset, night the rest, with a dawn and
// a dusk fade between). A scene without a sky hears the day.
class AmbienceController : public engine::Component {
    HOMESTEAD_COMPONENT(AmbienceController)
public:
    static void Declare(engine::Declaration<AmbienceController>& d);

    std::string daySound = "ambience_day";
    std::string nightSound = "ambience_night";
    float volume = 0.7f;

    // How much of the day loop plays at a time of day (0 to 1); the night loop plays the rest.
    static float DayWeight(float timeOfDay);

    void OnFrame() override;
    void OnDestroy() override;

private:
    void Send(float dayWeight, float fadeSeconds);
    float _sent = -1;  // the day weight last sent; -1: nothing sent yet
};

}  // namespace Sim
