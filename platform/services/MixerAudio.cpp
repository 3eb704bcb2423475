#include "platform/services/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int music_channels = MusicFader::voice_count;
// Effects this short are made when first played: a fraction of a millisecond.
constexpr std::size_t made_at_once_frames = AudioClip::sample_rate / 10;
// A music voice's volume moves to each new value over a little more than a
// frame of the game's, so a fade is heard as a slope, not as steps.
constexpr std::size_t music_volume_ramp_frames = AudioClip::sample_rate / 50;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(AudioSetup setup, Log& log, std::string& error) {
    auto sound = SoundDevice::open(music_channels, error);
    if (!sound) return nullptr;
    std::unique_ptr<MixerAudio> mixer(new MixerAudio(std::move(setup), log));
    mixer->sound_ = std::move(sound);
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
    self->opened_ = SoundDevice::open(music_channels, error);
    self->opener_error_ = std::move(error);
    self->outcome_.store(self->opened_ ? opened : failed, std::memory_order_release);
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
        sound_ = std::move(opened_);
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
    if (!sound_) sound_ = std::move(opened_);
    if (!sound_) return;
    sound_.reset();  // before the clips it plays
    converted_.clear();
    // Like the window display: the last SDL part to close ends SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

MixerAudio::Converted* MixerAudio::held(const AudioClipHandle& clip) {
    auto it = converted_.find(clip.get());
    return it != converted_.end() && it->second.clip.lock() == clip ? &it->second : nullptr;
}

MixerAudio::Converted& MixerAudio::hold(const AudioClipHandle& clip, std::vector<std::int16_t> pcm, bool music) {
    // Forget clips that are gone (their address may come back for another).
    forget_held([](const AudioClip*, const Converted& c) { return c.clip.expired(); });
    if (auto old = converted_.find(clip.get()); old != converted_.end()) release(old->second);  // made again
    Converted c;
    c.clip = clip;
    c.pcm = std::move(pcm);
    c.music = music;
    return converted_.insert_or_assign(clip.get(), std::move(c)).first->second;
}

void MixerAudio::release(const Converted& c) {
    if (!sound_) return;
    SoundDevice::Lock(*sound_)->halt_samples(c.pcm.data());
}

// Forgets the clips held that are `unwanted`, stopping whatever plays them.
template <class Unwanted>
void MixerAudio::forget_held(Unwanted unwanted) {
    std::erase_if(converted_, [&](const auto& entry) {
        if (!unwanted(entry.first, entry.second)) return false;
        release(entry.second);
        return true;
    });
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

bool MixerAudio::making_in_slices() const {
    return maker_.in_slices() && maker_.has_work();
}

void MixerAudio::finish_making() {
    maker_.wait_until_idle();
    take_made();
}

// Keeps the tunes on the voices and the one asked for; effects stay.
void MixerAudio::forget_unused() {
    forget_held([&](const AudioClip* clip, const Converted& c) {
        return c.clip.expired() || (c.music && !wanted_music(clip));
    });
}

void MixerAudio::forget_everything() {
    maker_.cancel_all();
    late_effects_.clear();
    forget_held([](const AudioClip*, const Converted&) { return true; });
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
    v.playing = true;  // started once: a tune with no samples is not tried again
    SoundDevice::Lock(*sound_)->loop(voice, c->samples(), v.volume);
}

void MixerAudio::start_music_voice(int voice, const AudioClipHandle& clip, float volume) {
    voices_[static_cast<std::size_t>(voice)] = {clip, volume, false};
    if (asked_music_ == clip) asked_music_ = nullptr;
    start_voice(voice);
}

void MixerAudio::set_music_voice_volume(int voice, float volume) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.volume = volume;
    if (device_ != Device::Open || !v.playing) return;
    SoundDevice::Lock(*sound_)->set_volume(voice, volume, music_volume_ramp_frames);
}

void MixerAudio::stop_music_voice(int voice) {
    voices_[static_cast<std::size_t>(voice)] = {};
    if (device_ == Device::Open) SoundDevice::Lock(*sound_)->halt(voice);
    forget_unused();
}

int MixerAudio::effects_playing() const {
    return sound_ ? SoundDevice::Lock(*sound_)->effects_playing() : 0;
}

int MixerAudio::music_voices_playing() const {
    if (!sound_) return 0;
    const SoundDevice::Lock mixer(*sound_);
    int n = 0;
    for (int ch = 0; ch < music_channels; ++ch) n += mixer->playing(ch) ? 1 : 0;
    return n;
}

std::uint64_t MixerAudio::frames_mixed() const {
    return sound_ ? SoundDevice::Lock(*sound_)->frames_mixed() : 0;
}

void MixerAudio::start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) {
    if (device_ != Device::Open) return;  // not open yet, or no device: the effect is not heard
    Converted* c = held(clip);
    if (!c && clip->frames() <= made_at_once_frames) c = &hold(clip, SoundMaker::mono_samples(*clip), false);
    if (!c) {
        if (exclusive) SoundDevice::Lock(*sound_)->halt_effects();
        late_effects_.push_back({clip, volume, seconds, exclusive, clock()});
        maker_.request(clip);
        return;
    }
    play_effect(*c, *clip, volume, seconds, exclusive);
}

void MixerAudio::play_effect(const Converted& c, const AudioClip& clip, float volume, double seconds, bool exclusive) {
    const SoundDevice::Lock mixer(*sound_);
    if (exclusive) mixer->halt_effects();
    const std::size_t frames =
        seconds < clip.length_seconds()
            ? static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0) * AudioClip::sample_rate))
            : c.pcm.size();
    // The volume is the channel's from its first frame, so nothing goes out too loud.
    mixer->play_once(c.samples(), volume, frames);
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
        if (left > 0) play_effect(*c, *e.clip, e.volume, left, e.exclusive);
    }
    late_effects_ = std::move(waiting);
}

}  // namespace engine
