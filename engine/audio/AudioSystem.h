#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavWriter.h"
#include "engine/scene/System.h"

namespace engine {

class Host;

// The host's sound: one-shot effects, looping ambience and music, mixed off the main thread.
// Starts silent (tests, the headless runner); the application opens the audio device or a WAV
// file. Every call from the game only queues a request for the mixer: no call waits on it.
//
// Positional effects are heard from the main camera: panned by how far to its side they are,
// and quieter with distance beyond kNearDistance, silent beyond kFarDistance.
class AudioSystem : public System {
public:
    static constexpr float kNearDistance = 10;
    static constexpr float kFarDistance = 60;
    static constexpr float kSceneFadeSeconds = 1.5f;
    enum class Output { Silent, Device, File };

    explicit AudioSystem(Host& host);
    ~AudioSystem() override;
    static AudioSystem* Of(const Host& host);

    // Opens the default audio device; without one the game stays silent and one log line
    // says so. Returns whether sound is on.
    bool OpenDevice();
    // Mixes into a WAV file instead, in step with the frames' game time, so a fixed-clock run
    // gives the same file every time.
    bool OpenFile(const std::filesystem::path& file);
    Output GetOutput() const { return _output; }

    void Play(std::string_view sound, float gain = 1);
    void PlayAt(std::string_view sound, const glm::vec3& position, float gain = 1);
    // Sets looping slot 0 to Mixer::kLoopSlots - 1 to sound at gain, fading over seconds; an
    // empty sound fades the slot out.
    void SetLoop(int slot, std::string_view sound, float gain, float seconds);
    // Cross-fades the music to sound over seconds; an empty sound fades the music out.
    void PlayMusic(std::string_view sound, float seconds);

    SoundLibrary& Sounds() { return _sounds; }
    Mixer& GetMixer() { return _mixer; }

    void BeginFrame(Host& host) override;
    void Frame(Host& host, float deltaTime) override;
    void SceneUnloaded(Host& host) override;
    void Shutdown(Host& host) override;

private:
    bool Audible() const { return _output != Output::Silent; }
    void Send(const AudioRequest& request);
    void RenderToFile(double seconds);
    void Close();

    Host& _host;
    SoundLibrary _sounds;
    Mixer _mixer;
    AudioDevice _device;
    WavWriter _file;
    Output _output = Output::Silent;
    AudioVolumes _volumes;
    bool _volumesSent = false;
    glm::vec3 _listener{0.0f}, _listenerRight{1, 0, 0};
    double _fileSeconds = 0;
    std::uint64_t _fileFrames = 0;
};

}  // namespace engine
