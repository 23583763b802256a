#pragma once
#include <cstdint>

namespace engine {

// The host's clocks as components read them.
struct Time {
    float deltaTime = 0;               // length of the current frame, seconds of game time
    float fixedDeltaTime = 0.02f;      // length of one physics step
    double time = 0;                   // game time at the start of the current frame
    double timeSinceLevelLoad = 0;     // game time since the current scene was loaded
    std::uint64_t frameCount = 0;      // frames run since the host started
    int targetFrameRate = -1;          // frames per second asked for; -1: as fast as the platform goes
    bool inPhysicsStep = false;        // true while the fixed steps run
};

}  // namespace engine
