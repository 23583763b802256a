#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Rendered in blocks of this many frames, as a device would ask for them.
constexpr std::size_t kFileBlock = 1024;
}  // namespace

AudioSystem::AudioSystem(Host& host) : _host(host), _sounds(host.GetConfig().assetsDir / "sounds", host.GetLog()) {}

AudioSystem::~AudioSystem() { Close(); }

AudioSystem* AudioSystem::Of(const Host& host) { return host.FindSystem<AudioSystem>(); }

bool AudioSystem::OpenDevice() {
    Close();
    std::string error;
    if (!_device.Open(_mixer, error)) {
        _host.GetLog().Line("Audio: no audio device (" + error + "); playing on without sound");
        return false;
    }
    _sounds.LoadAll();
    _output = Output::Device;
    return true;
}

bool AudioSystem::OpenFile(const std::filesystem::path& file) {
    Close();
    std::string error;
    if (!_file.Open(file, SoundClip::kSampleRate, error)) {
        _host.GetLog().Line("Audio: " + error + "; playing on without sound");
        return false;
    }
    _sounds.LoadAll();
    _output = Output::File;
    _fileSeconds = 0;
    _fileFrames = 0;
    return true;
}

void AudioSystem::Close() {
    _device.Close();
    _file.Close();
    _output = Output::Silent;
    _volumesSent = false;
}

void AudioSystem::Send(const AudioRequest& request) {
    if (Audible()) _mixer.Requests().Push(request);
}

void AudioSystem::Play(std::string_view sound, float gain) {
    if (!Audible()) return;
    if (const SoundClip* clip = _sounds.Find(sound)) {
        AudioRequest r;
        r.clip = clip;
        r.gain = gain;
        Send(r);
    }
}

void AudioSystem::PlayAt(std::string_view sound, const glm::vec3& position, float gain) {
    if (!Audible()) return;
    const glm::vec3 offset = position - _listener;
    const float distance = glm::length(offset);
    if (distance >= kFarDistance) return;
    const SoundClip* clip = _sounds.Find(sound);
    if (!clip) return;
    AudioRequest r;
    r.clip = clip;
    r.gain = gain * (distance > kNearDistance ? kNearDistance / distance : 1.0f);
    r.pan = distance > 1e-3f ? glm::dot(offset / distance, _listenerRight) : 0.0f;
    Send(r);
}

void AudioSystem::SetLoop(int slot, std::string_view sound, float gain, float seconds) {
    if (!Audible()) return;
    AudioRequest r;
    r.kind = AudioRequest::Kind::Loop;
    r.clip = sound.empty() ? nullptr : _sounds.Find(sound);
    r.slot = slot;
    r.gain = gain;
    r.seconds = seconds;
    Send(r);
}

void AudioSystem::PlayMusic(std::string_view sound, float seconds) {
    if (!Audible()) return;
    AudioRequest r;
    r.kind = AudioRequest::Kind::Music;
    r.clip = sound.empty() ? nullptr : _sounds.Find(sound);
    r.seconds = seconds;
    Send(r);
}

// The camera moved at the end of the last frame; this frame's sounds are heard from there.
void AudioSystem::BeginFrame(Host& host) {
    if (!Audible()) return;
    if (const Camera* camera = Camera::Main(host)) {
        _listener = camera->Object().Position();
        _listenerRight = camera->Object().Right();
    }
}

void AudioSystem::Frame(Host& host, float deltaTime) {
    if (!Audible()) return;
    const AudioVolumes volumes = AudioVolumes::Read(host.GetSettings());
    if (!_volumesSent || volumes != _volumes) {
        AudioRequest r;
        r.kind = AudioRequest::Kind::Volumes;
        r.master = volumes.master;
        r.music = volumes.music;
        r.effects = volumes.effects;
        Send(r);
        _volumes = volumes;
        _volumesSent = true;
    }
    // Sound goes on while the game's time stands still (the title, the pause menu), as a
    // device would play on: the file advances by the frame's time of play.
    (void)deltaTime;
    if (_output == Output::File) RenderToFile(host.GetTime().unscaledDeltaTime);
    if (_output == Output::Device && _device.Lost()) {
        host.GetLog().Line("Audio: the audio device went away; playing on without sound");
        Close();
    }
}

void AudioSystem::RenderToFile(double seconds) {
    _fileSeconds += seconds;
    const auto target = std::uint64_t(std::llround(_fileSeconds * SoundClip::kSampleRate));
    std::vector<float> block(kFileBlock * 2);
    while (_fileFrames < target) {
        const std::size_t n = std::min<std::uint64_t>(kFileBlock, target - _fileFrames);
        _mixer.Render(block.data(), n);
        _file.Append(block.data(), n);
        _fileFrames += n;
    }
}

// Ambience and music belong to a scene: they fade out as it goes, and the next scene's own
// fade in over them (music the next scene shares plays on).
void AudioSystem::SceneUnloaded(Host&) {
    for (int slot = 0; slot < Mixer::kLoopSlots; ++slot) SetLoop(slot, {}, 0, kSceneFadeSeconds);
    PlayMusic({}, kSceneFadeSeconds);
}

void AudioSystem::Shutdown(Host&) { Close(); }

}  // namespace engine
