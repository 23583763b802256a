#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace Sim {

// The scene's music: starts `music` when the scene starts, cross-fading from whatever played
// before over fadeSeconds. Operations Play and Stop (fades out) for bindings.
class MusicPlayer : public engine::Component {
    HOMESTEAD_COMPONENT(MusicPlayer)
public:
    static void Declare(engine::Declaration<MusicPlayer>& d);

    std::string music;
    float fadeSeconds = 3;

    void Play();
    void Stop();

    void OnStart() override { Play(); }
};

}  // namespace Sim
