#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/VoiceMixer.h"

namespace engine {

// The sound card, opened through SDL's audio device: mono 16-bit at
// 44.1 kHz (SDL converts to the card's own format), its buffers filled by a
// VoiceMixer on SDL's audio thread. The game changes the mixer only while it
// holds a Lock, which the audio thread also takes for each buffer, so a
// change is never heard half made.
class SoundDevice {
public:
    static constexpr int frames_per_buffer = 1024;

    // Opens the default device with `reserved` music channels; null with
    // the reason in `error` when there is none.
    static std::unique_ptr<SoundDevice> open(int reserved, std::string& error);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // The mixer, for as long as it lives. Hold it briefly: the audio thread
    // waits for it.
    class Lock {
    public:
        explicit Lock(SoundDevice& device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        VoiceMixer* operator->() const { return &device_.mixer_; }

    private:
        SoundDevice& device_;
    };

private:
    SoundDevice(std::uint32_t id, int reserved) : id_(id), mixer_(reserved) {}
    static void fill(void* device, unsigned char* stream, int bytes);

    std::uint32_t id_;
    VoiceMixer mixer_;
};

}  // namespace engine
