#include "platform/services/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int music_channels = MusicFader::voice_count;
constexpr int device_channels = 2;  // stereo

int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opens the sound device, from whichever thread. On failure the audio
// part of SDL is closed again here, so its wait for the device watcher is
// spent on this thread.
bool open_sound_device(std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        error = "the mixer is already open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No changes allowed: SDL converts to the card's own format, so clips are
    // always built as 44.1 kHz 16-bit stereo.
    if (Mix_OpenAudioDevice(AudioClip::sample_rate, AUDIO_S16SYS, device_channels, MixerAudio::frames_per_buffer,
                            nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MixerAudio::channel_count);
    Mix_ReserveChannels(music_channels);
    return true;
}

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudio> MixerAudio::open(AudioSetup setup, Log& log, std::string& error) {
    if (!open_sound_device(error)) return nullptr;
    std::unique_ptr<MixerAudio> mixer(new MixerAudio(std::move(setup), log));
    mixer->device_ = Device::Open;
    return mixer;
}

std::unique_ptr<MixerAudio> MixerAudio::unopened(AudioSetup setup, Log& log) {
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(setup), log));
}

void MixerAudio::begin_opening_device() {
    if (device_ != Device::Unopened) return;
    device_ = Device::Opening;
    opener_ = SDL_CreateThread(&MixerAudio::run_opener, "sound device", this);
    if (!opener_) {  // no thread to spare: open it here
        run_opener(this);
        take_outcome();
    }
}

int MixerAudio::run_opener(void* mixer) {
    auto* self = static_cast<MixerAudio*>(mixer);
    std::string error;
    const bool ok = open_sound_device(error);
    self->opener_error_ = std::move(error);
    self->outcome_.store(ok ? opened : failed, std::memory_order_release);
    return 0;
}

void MixerAudio::join_opener() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

void MixerAudio::device_update() {
    if (device_ == Device::Opening && outcome_.load(std::memory_order_acquire) != pending) take_outcome();
}

void MixerAudio::finish_opening() {
    if (device_ == Device::Opening) take_outcome();
}

void MixerAudio::take_outcome() {
    join_opener();
    if (outcome_.load(std::memory_order_acquire) == opened) {
        device_ = Device::Open;
        restart_music_voices();
    } else {
        device_ = Device::Missing;
        log().warning("No sound device (" + opener_error_ + "); playing without sound");
    }
}

MixerAudio::~MixerAudio() {
    shutdown();
    // Quitting while the device still opens waits for it: SDL must not be
    // closed under the opener's feet.
    join_opener();
    if (outcome_.load(std::memory_order_acquire) == opened) device_ = Device::Open;
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Like the window display: the last SDL part to close ends SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudio::chunk_for(const AudioClipHandle& clip) {
    auto it = converted_.find(clip.get());
    if (it != converted_.end() && it->second.clip.lock() == clip) return it->second.chunk.get();

    // Forget clips that are gone (their address may come back for another).
    std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
    Converted c;
    c.clip = clip;
    const std::size_t frames = clip->frames();
    if (frames == 0 || frames * device_channels * sizeof(std::int16_t) > std::numeric_limits<Uint32>::max())
        return nullptr;
    c.pcm.resize(frames * device_channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t in = f * static_cast<std::size_t>(clip->channels);
        c.pcm[2 * f] = clip->samples[in];
        c.pcm[2 * f + 1] = clip->samples[in + (clip->channels > 1 ? 1 : 0)];
    }
    c.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t))));
    if (!c.chunk) {
        log().warning("Cannot hand the clip " + clip->name + " to the mixer: " + Mix_GetError());
        return nullptr;
    }
    return converted_.insert_or_assign(clip.get(), std::move(c)).first->second.chunk.get();
}

void MixerAudio::start_music_voice(int voice, const AudioClipHandle& clip, float volume) {
    if (device_ != Device::Open) return;
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return;
    Mix_Volume(voice, mixer_volume(volume));
    if (Mix_PlayChannel(voice, chunk, -1) < 0)
        log().warning("Cannot play the music " + clip->name + ": " + Mix_GetError());
}

void MixerAudio::set_music_voice_volume(int voice, float volume) {
    if (device_ != Device::Open) return;
    Mix_Volume(voice, mixer_volume(volume));
}

void MixerAudio::stop_music_voice(int voice) {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(voice);
}

int MixerAudio::free_effect_channel() const {
    for (int ch = music_channels; ch < channel_count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

int MixerAudio::effects_playing() const {
    if (device_ != Device::Open) return 0;
    int n = 0;
    for (int ch = music_channels; ch < channel_count; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

void MixerAudio::start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) {
    if (device_ != Device::Open) return;  // not open yet, or no device: the effect is not heard
    if (exclusive)
        for (int ch = music_channels; ch < channel_count; ++ch) Mix_HaltChannel(ch);
    Mix_Chunk* chunk = chunk_for(clip);
    const int channel = free_effect_channel();
    if (!chunk || channel < 0) return;
    // The volume is set before the channel starts, so no first buffer goes out too loud.
    Mix_Volume(channel, mixer_volume(volume));
    const int ms = seconds < clip->length_seconds() ? static_cast<int>(std::ceil(seconds * 1000)) : -1;
    Mix_PlayChannelTimed(channel, chunk, 0, ms);
}

}  // namespace engine
