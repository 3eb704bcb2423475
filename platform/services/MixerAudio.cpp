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

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudio> MixerAudio::open(AudioSetup setup, Log& log, std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to the card's own format, so clips are
    // always built as 44.1 kHz 16-bit stereo.
    if (Mix_OpenAudioDevice(AudioClip::sample_rate, AUDIO_S16SYS, device_channels, frames_per_buffer, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channel_count);
    Mix_ReserveChannels(music_channels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(setup), log));
}

MixerAudio::~MixerAudio() {
    shutdown();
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
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return;
    Mix_Volume(voice, mixer_volume(volume));
    if (Mix_PlayChannel(voice, chunk, -1) < 0)
        log().warning("Cannot play the music " + clip->name + ": " + Mix_GetError());
}

void MixerAudio::set_music_voice_volume(int voice, float volume) {
    Mix_Volume(voice, mixer_volume(volume));
}

void MixerAudio::stop_music_voice(int voice) {
    Mix_HaltChannel(voice);
}

int MixerAudio::free_effect_channel() const {
    for (int ch = music_channels; ch < channel_count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

int MixerAudio::effects_playing() const {
    int n = 0;
    for (int ch = music_channels; ch < channel_count; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

void MixerAudio::start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) {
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
