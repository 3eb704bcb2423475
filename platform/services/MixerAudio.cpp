#include "platform/services/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int music_channels = MusicFader::voice_count;
constexpr int device_channels = 1;  // every sound of the game is mono
// Effects this short are made when first played: a fraction of a millisecond.
constexpr std::size_t made_at_once_frames = AudioClip::sample_rate / 10;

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
    // always held as 44.1 kHz 16-bit mono.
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
    take_made();
}

void MixerAudio::finish_opening() {
    if (device_ == Device::Opening) take_outcome();
}

void MixerAudio::take_outcome() {
    join_opener();
    if (outcome_.load(std::memory_order_acquire) == opened) {
        device_ = Device::Open;
        if (asked_music_) maker_.request(asked_music_);
        restart_music_voices();
    } else {
        device_ = Device::Missing;
        log().warning("No sound device (" + opener_error_ + "); playing without sound");
        forget_everything();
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

MixerAudio::Converted* MixerAudio::held(const AudioClipHandle& clip) {
    auto it = converted_.find(clip.get());
    return it != converted_.end() && it->second.clip.lock() == clip ? &it->second : nullptr;
}

MixerAudio::Converted& MixerAudio::hold(const AudioClipHandle& clip, std::vector<std::int16_t> pcm, bool music) {
    // Forget clips that are gone (their address may come back for another).
    std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
    Converted c;
    c.clip = clip;
    c.pcm = std::move(pcm);
    c.music = music;
    return converted_.insert_or_assign(clip.get(), std::move(c)).first->second;
}

Mix_Chunk* MixerAudio::chunk_for(Converted& c) {
    if (c.chunk) return c.chunk.get();
    const std::size_t bytes = c.pcm.size() * sizeof(std::int16_t);
    if (bytes == 0 || bytes > std::numeric_limits<Uint32>::max()) return nullptr;
    c.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(bytes)));
    if (!c.chunk) {
        const auto clip = c.clip.lock();
        log().warning("Cannot hand the clip " + (clip ? clip->name : std::string("?")) +
                      " to the mixer: " + Mix_GetError());
    }
    return c.chunk.get();
}

bool MixerAudio::wanted_music(const AudioClip* clip) const {
    if (asked_music_.get() == clip) return true;
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip.get() == clip; });
}

void MixerAudio::music_not_wanted() {
    if (!asked_music_) return;
    if (std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == asked_music_; }))
        maker_.cancel(asked_music_.get());  // superseded before it was made
    asked_music_ = nullptr;
    forget_unused();
}

bool MixerAudio::music_ready(const AudioClipHandle& clip) {
    if (device_ == Device::Missing || held(clip)) return true;
    if (asked_music_ != clip) {
        music_not_wanted();
        asked_music_ = clip;
    }
    // Nothing is made before there is a device to hear it.
    if (device_ == Device::Open) maker_.request(clip);
    return false;
}

void MixerAudio::take_made() {
    if (device_ == Device::Missing) return;
    for (SoundMaker::Made& made : maker_.take_finished()) {
        const bool music = wanted_music(made.clip.get());
        const bool effect = std::any_of(late_effects_.begin(), late_effects_.end(),
                                        [&](const LateEffect& e) { return e.clip == made.clip; });
        if (music || effect) hold(made.clip, std::move(made.samples), music);  // else: no longer wanted
    }
    if (device_ != Device::Open) return;
    for (int v = 0; v < music_channels; ++v)
        if (!voices_[static_cast<std::size_t>(v)].playing) start_voice(v);
    start_late_effects();
}

void MixerAudio::finish_making() {
    maker_.wait_until_idle();
    take_made();
}

// Keeps the tunes on the voices and the one asked for; effects stay.
void MixerAudio::forget_unused() {
    std::erase_if(converted_, [&](const auto& entry) {
        const Converted& c = entry.second;
        return c.clip.expired() || (c.music && !wanted_music(entry.first));
    });
}

void MixerAudio::forget_everything() {
    maker_.cancel_all();
    late_effects_.clear();
    converted_.clear();
}

void MixerAudio::start_voice(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.clip || device_ != Device::Open) return;
    Converted* c = held(v.clip);
    if (!c) {  // not made yet (or no longer held): it starts when it is
        maker_.request(v.clip);
        return;
    }
    c->music = true;
    Mix_Chunk* chunk = chunk_for(*c);
    v.playing = true;  // tried once: a chunk the mixer refuses is not tried again
    if (!chunk) return;
    Mix_Volume(voice, mixer_volume(v.volume));
    if (Mix_PlayChannel(voice, chunk, -1) < 0)
        log().warning("Cannot play the music " + v.clip->name + ": " + Mix_GetError());
}

void MixerAudio::start_music_voice(int voice, const AudioClipHandle& clip, float volume) {
    voices_[static_cast<std::size_t>(voice)] = {clip, volume, false};
    if (asked_music_ == clip) asked_music_ = nullptr;
    start_voice(voice);
}

void MixerAudio::set_music_voice_volume(int voice, float volume) {
    voices_[static_cast<std::size_t>(voice)].volume = volume;
    if (device_ != Device::Open) return;
    Mix_Volume(voice, mixer_volume(volume));
}

void MixerAudio::stop_music_voice(int voice) {
    voices_[static_cast<std::size_t>(voice)] = {};
    forget_unused();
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
    Converted* c = held(clip);
    if (!c && clip->frames() <= made_at_once_frames) c = &hold(clip, SoundMaker::mono_samples(*clip), false);
    if (!c) {
        if (exclusive)
            for (int ch = music_channels; ch < channel_count; ++ch) Mix_HaltChannel(ch);
        late_effects_.push_back({clip, volume, seconds, exclusive, clock()});
        maker_.request(clip);
        return;
    }
    play_effect(chunk_for(*c), *clip, volume, seconds, exclusive);
}

void MixerAudio::play_effect(Mix_Chunk* chunk, const AudioClip& clip, float volume, double seconds, bool exclusive) {
    if (exclusive)
        for (int ch = music_channels; ch < channel_count; ++ch) Mix_HaltChannel(ch);
    const int channel = free_effect_channel();
    if (!chunk || channel < 0) return;
    // The volume is set before the channel starts, so no first buffer goes out too loud.
    Mix_Volume(channel, mixer_volume(volume));
    const int ms = seconds < clip.length_seconds() ? static_cast<int>(std::ceil(seconds * 1000)) : -1;
    Mix_PlayChannelTimed(channel, chunk, 0, ms);
}

// An effect made late plays for what is left of its time (the clip is not
// started part way in: its start is what is heard).
void MixerAudio::start_late_effects() {
    std::vector<LateEffect> waiting;
    for (LateEffect& e : late_effects_) {
        Converted* c = held(e.clip);
        if (!c) {
            waiting.push_back(std::move(e));
            continue;
        }
        const double left = e.seconds - (clock() - e.asked_at);
        if (left > 0) play_effect(chunk_for(*c), *e.clip, e.volume, left, e.exclusive);
    }
    late_effects_ = std::move(waiting);
}

}  // namespace engine
