#pragma once
#include <cstdint>

namespace engine {

// The host's clocks as components read them.
struct Time {
    float deltaTime = 0;               // length of the current frame, seconds of game time
    float unscaledDeltaTime = 0;       // length of the current frame, seconds of play, paused or not
    float fixedDeltaTime = 0.02f;      // length of one physics step
    double time = 0;                   // game time at the start of the current frame
    double timeSinceLevelLoad = 0;     // game time since the current scene was loaded
    double unscaledTime = 0;           // seconds of play since the host started, pauses included
    float timeScale = 1;               // game seconds per second of play; 0 while paused
    std::uint64_t frameCount = 0;      // frames run since the host started
    int targetFrameRate = -1;          // frames per second asked for; -1: as fast as the platform goes
    bool inPhysicsStep = false;        // true while the fixed steps run
};

}  // namespace engine
