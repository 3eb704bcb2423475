#include "platform/services/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/storage/SettingsStore.h"

namespace engine {
namespace {

// Clips are made once per name, but a clip built elsewhere under the same
// name is the same music too.
bool same_clip(const AudioClipHandle& a, const AudioClipHandle& b) {
    return a && b && (a == b || a->name == b->name);
}

}  // namespace

AudioPlayer::AudioPlayer(AudioSetup setup, Log& log)
    : log_(log), sounds_(std::move(setup.sounds)), settings_(setup.settings), config_(setup.config) {
    if (settings_) {
        prefs_ = read_audio_preferences(*settings_, config_, &log_);
    } else {
        prefs_ = config_.defaults;
        prefs_.music_volume = clamp_volume(prefs_.music_volume, 1);
        prefs_.effect_volume = clamp_volume(prefs_.effect_volume, 1);
    }
}

AudioPlayer::~AudioPlayer() {
    shutdown();
}

void AudioPlayer::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    timers_.clear();
    if (settings_) write_audio_preferences(*settings_, prefs_, config_);
}

AudioClipHandle AudioPlayer::load_clip(std::string_view name) {
    AudioClipHandle clip = sounds_.find(name);
    if (!clip) log_.error("Audio clip not found: " + std::string(name));
    return clip;
}

void AudioPlayer::play_music(AudioClipHandle clip, MusicTransition kind, double seconds) {
    if (!clip || same_clip(clip, current_music())) return;
    change_music({std::move(clip), kind, seconds, true});
}

void AudioPlayer::play_music_now(AudioClipHandle clip) {
    if (!clip || same_clip(clip, current_music())) return;
    change_music({std::move(clip), MusicTransition::Immediate, 0, false});
}

// The latest request is the one that plays: it replaces one still waiting
// (for its samples, or for the transition under way to end); back to the
// music already playing, nothing waits any more.
void AudioPlayer::change_music(MusicRequest request) {
    if (waiting_) {
        waiting_.reset();
        music_not_wanted();
    }
    if (same_clip(request.clip, fader_.target())) return;
    waiting_ = std::move(request);
    start_waiting_music();
}

// The transition begins when the music can be heard, so a fade in is heard
// whole, and after the one under way, so that one ends as it began. The
// samples are asked for at once all the same.
void AudioPlayer::start_waiting_music() {
    if (!waiting_ || !music_ready(waiting_->clip)) return;
    if (waiting_->after_transition && fader_.in_transition()) return;
    MusicRequest request = std::move(*waiting_);
    waiting_.reset();
    fader_.start(std::move(request.clip), request.kind, request.seconds);
    sync_music();
}

void AudioPlayer::play_sound_effect(AudioClipHandle clip) {
    if (clip && effect_gain() > 0) start_effect(clip, effect_gain(), clip->length_seconds(), false);
}

void AudioPlayer::play_timed_sound_effect(AudioClipHandle clip, double seconds, bool exclusive,
                                          std::function<void()> on_done) {
    if (!clip) return;
    if (!(std::isfinite(seconds) && seconds > 0)) seconds = clip->length_seconds();
    if (effect_gain() > 0) start_effect(clip, effect_gain(), seconds, exclusive);
    if (on_done && !shut_down_) timers_.push_back({clock_ + seconds, std::move(on_done)});
}

// Only the names: each tune is made when it is first played, so loading a
// playlist costs no synthesis.
int AudioPlayer::load_playlist(std::string_view folder) {
    std::vector<std::string> found = sounds_.names_in_folder(folder);
    if (found.empty()) {
        log_.warning("No sounds in folder " + std::string(folder) + "; the playlist is unchanged");
        return 0;
    }
    playlist_ = std::move(found);
    return playlist_size();
}

AudioClipHandle AudioPlayer::playlist_entry(int index) const {
    if (index < 0 || index >= playlist_size()) {
        log_.warning("No playlist entry " + std::to_string(index));
        return nullptr;
    }
    return sounds_.find(playlist_[static_cast<std::size_t>(index)]);
}

// Stored at once as well as at the end, so a crash keeps the player's choice.
void AudioPlayer::set_preferences(const AudioPreferences& prefs) {
    prefs_ = prefs;
    prefs_.music_volume = clamp_volume(prefs.music_volume, 1);
    prefs_.effect_volume = clamp_volume(prefs.effect_volume, 1);
    if (settings_ && !shut_down_) write_audio_preferences(*settings_, prefs_, config_);
    sync_music();
}

void AudioPlayer::set_music_lowered(bool lowered) {
    lowered_ = lowered;
    sync_music();
}

float AudioPlayer::music_gain() const {
    if (suspended_) return 0.0f;
    return prefs_.music_gain() * (lowered_ ? lowered_music_share : 1.0f);
}

void AudioPlayer::set_suspended(bool suspended) {
    suspended_ = suspended;
    sync_music();
}

void AudioPlayer::update(double real_seconds) {
    device_update();
    start_waiting_music();
    if (!(std::isfinite(real_seconds) && real_seconds > 0)) return;
    clock_ += real_seconds;
    fader_.advance(real_seconds);
    start_waiting_music();
    sync_music();
    run_due_timers();
}

std::optional<double> AudioPlayer::seconds_until_next_update() const {
    if (fader_.in_transition() || making_in_slices()) return 0.0;
    // Music waiting for its samples starts at the first update after they
    // are made: the loop's longest rest is soon enough, and before a page's
    // first tap (no device, nothing made) it waits for the tap.
    std::optional<double> next;
    for (const Timer& t : timers_)
        if (!next || t.due - clock_ < *next) next = std::max(0.0, t.due - clock_);
    return next;
}

void AudioPlayer::restart_music_voices() {
    heard_ = {};
    sync_music();
}

// Tells the device what changed since it was last told.
void AudioPlayer::sync_music() {
    for (int v = 0; v < MusicFader::voice_count; ++v) {
        const MusicVoice& want = fader_.voices()[static_cast<std::size_t>(v)];
        Heard& heard = heard_[static_cast<std::size_t>(v)];
        const float volume = want.fade * music_gain();
        if (want.clip != heard.clip) {
            if (heard.clip) stop_music_voice(v);
            if (want.clip) start_music_voice(v, want.clip, volume);
            heard = {want.clip, volume};
        } else if (want.clip && volume != heard.volume) {
            set_music_voice_volume(v, volume);
            heard.volume = volume;
        }
    }
}

// Call-backs may ask for more sound (even another timed effect), so the due
// ones are taken out before any of them runs.
void AudioPlayer::run_due_timers() {
    std::vector<Timer> due;
    auto not_due = [&](const Timer& t) { return t.due > clock_ + 1e-9; };
    auto split = std::stable_partition(timers_.begin(), timers_.end(), not_due);
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (Timer& t : due) t.call();
}

}  // namespace engine
