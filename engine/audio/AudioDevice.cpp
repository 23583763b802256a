#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace engine {

bool AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = SoundClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough that a step sounds with its frame
    want.callback = &AudioDevice::Callback;
    want.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the card takes, so the mixer has one format.
    _id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (_id == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_id, 0);
    return true;
}

bool AudioDevice::Lost() const { return _id != 0 && SDL_GetAudioDeviceStatus(_id) == SDL_AUDIO_STOPPED; }

void AudioDevice::Close() {
    if (_id != 0) SDL_CloseAudioDevice(_id);
    _id = 0;
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
}

void AudioDevice::Callback(void* mixer, std::uint8_t* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

}  // namespace engine
