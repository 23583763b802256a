#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace Sim {

// Plays sounds for its object, from scene data: animation events, buttons and delayed calls
// bind its operations by name, so content gives an object sounds without code.
//   Play               plays `sound`
//   PlaySound NAME     plays the sound NAME
//   Footstep           plays `groundStep` over the terrain (tag "Ground") and `floorStep` over
//                      anything else that carries the object (a house's or building's floor)
// With `positional` the sound comes from the object's place in the world; without, it is heard
// the same everywhere (interface sounds).
class SoundEmitter : public engine::Component {
    HOMESTEAD_COMPONENT(SoundEmitter)
public:
    static void Declare(engine::Declaration<SoundEmitter>& d);

    std::string sound;
    float volume = 1;
    bool positional = true;
    bool playOnStart = false;
    std::string groundStep = "footstep_grass";
    std::string floorStep = "footstep_wood";

    void Play() { PlaySound(sound); }
    void PlaySound(std::string name);
    void Footstep();

    void OnStart() override;

private:
    bool OnFloor() const;
};

}  // namespace Sim
