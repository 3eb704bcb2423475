#include "platform/services/SoundDevice.h"

#include <SDL.h>

#include "platform/services/AudioClip.h"

namespace engine {

std::unique_ptr<SoundDevice> SoundDevice::open(int reserved, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made before the device opens: its callback may run at once.
    std::unique_ptr<SoundDevice> device(new SoundDevice(0, reserved));
    SDL_AudioSpec want{};
    want.freq = AudioClip::sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;  // every sound of the game is mono
    want.samples = frames_per_buffer;
    want.callback = &SoundDevice::fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the card's format, so the clips
    // are always mixed as they were made.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id_ == 0) {
        error = SDL_GetError();
        // On failure the audio part of SDL is closed again here, so its wait
        // for the device watcher is spent on the caller's thread.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SoundDevice::~SoundDevice() {
    SDL_CloseAudioDevice(id_);  // waits for the callback to end
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::fill(void* device, unsigned char* stream, int bytes) {
    // SDL holds the device's lock around this call.
    auto* self = static_cast<SoundDevice*>(device);
    self->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

SoundDevice::Lock::Lock(SoundDevice& device) : device_(device) {
    SDL_LockAudioDevice(device_.id_);
}

SoundDevice::Lock::~Lock() {
    SDL_UnlockAudioDevice(device_.id_);
}

}  // namespace engine
