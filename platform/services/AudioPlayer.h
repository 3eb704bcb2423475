#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/AudioService.h"
#include "platform/services/MusicFader.h"
#include "platform/services/SoundLibrary.h"

namespace engine {

class SettingsStore;

// What an audio service starts from.
struct AudioSetup {
    SoundLibrary sounds;
    // Where the preferences are read when the service starts and written
    // back when it ends; null keeps the configured ones and stores nothing.
    // It must outlive the service.
    SettingsStore* settings = nullptr;
    AudioConfig config;
};

// The part of the audio service both devices share: clips, the music and
// its transitions, timed effects, the playlist and the preferences. A
// device (the mixer, or the silent one) only puts the sound out, through
// the hooks below.
class AudioPlayer : public AudioService {
public:
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    AudioClipHandle load_clip(std::string_view name) override;
    void play_music(AudioClipHandle clip, MusicTransition kind, double seconds) override;
    void play_music_now(AudioClipHandle clip) override;
    bool is_music_playing() const override { return current_music() != nullptr; }
    AudioClipHandle current_music() const override { return waiting_ ? waiting_->clip : fader_.target(); }
    void play_sound_effect(AudioClipHandle clip) override;
    void play_timed_sound_effect(AudioClipHandle clip, double seconds, bool exclusive,
                                 std::function<void()> on_done) override;
    int load_playlist(std::string_view folder) override;
    void clear_playlist() override { playlist_.clear(); }
    AudioClipHandle playlist_entry(int index) const override;
    int playlist_size() const override { return static_cast<int>(playlist_.size()); }
    const AudioPreferences& preferences() const override { return prefs_; }
    void set_preferences(const AudioPreferences& prefs) override;
    void set_music_lowered(bool lowered) override;
    bool music_lowered() const override { return lowered_; }
    void set_suspended(bool suspended) override;
    bool suspended() const override { return suspended_; }
    void update(double real_seconds) override;

    // Writes the preferences back and drops waiting call-backs; the
    // destructor does it when not done before. Later calls do nothing.
    void shutdown();

    // Starts opening the sound device where that was left for later (a
    // mixer made by MixerAudio::unopened); does nothing elsewhere.
    virtual void begin_opening_device() {}

    // The music asked for that has not begun yet (null when none): its
    // samples are still being made, or a transition is still running. Its
    // change starts once both are done.
    AudioClipHandle waiting_music() const { return waiting_ ? waiting_->clip : nullptr; }
    // The music's transition state, for tests and tools.
    const MusicFader& music() const { return fader_; }
    // Real seconds until the sound next needs an update(): 0 while the
    // music fades or the device makes sound in slices, the time to the next
    // timed effect's end, nothing while all of it is steady.
    std::optional<double> seconds_until_next_update() const;
    // Real seconds the service has been updated for.
    double clock() const { return clock_; }
    const SoundLibrary& sounds() const { return sounds_; }

protected:
    AudioPlayer(AudioSetup setup, Log& log);

    // The device's side. Music voices (0 and 1) loop their clip from its
    // start; volumes are final (fade, volume and switch applied).
    virtual void start_music_voice(int voice, const AudioClipHandle& clip, float volume) = 0;
    virtual void set_music_voice_volume(int voice, float volume) = 0;
    virtual void stop_music_voice(int voice) = 0;
    // Plays a clip once, cut after `seconds` when that is shorter.
    virtual void start_effect(const AudioClipHandle& clip, float volume, double seconds, bool exclusive) = 0;

    // Whether `clip` can start as music at once; a device that still has to
    // make its samples starts making them and says no until they are ready.
    virtual bool music_ready(const AudioClipHandle& clip) {
        (void)clip;
        return true;
    }

    // The music asked for last (through music_ready()) is no longer wanted.
    virtual void music_not_wanted() {}

    Log& log() const { return log_; }
    // Called first in every update(): a device can finish opening there.
    virtual void device_update() {}
    // The device makes sound a slice each update (a page's tunes), so it
    // wants updates at the frames' pace until it is done.
    virtual bool making_in_slices() const { return false; }
    // Starts the music voices afresh on the device (it just opened).
    void restart_music_voices();

private:
    struct Heard {
        AudioClipHandle clip;
        float volume = 0;
    };
    struct MusicRequest {
        AudioClipHandle clip;
        MusicTransition kind = MusicTransition::Immediate;
        double seconds = 0;
        bool after_transition = true;  // waits for a transition under way to end
    };
    struct Timer {
        double due;
        std::function<void()> call;
    };

    void change_music(MusicRequest request);
    void start_waiting_music();
    void sync_music();
    float effect_gain() const { return suspended_ ? 0.0f : prefs_.effect_gain(); }
    float music_gain() const;
    void run_due_timers();

    Log& log_;
    SoundLibrary sounds_;
    SettingsStore* settings_;
    AudioConfig config_;
    AudioPreferences prefs_;
    MusicFader fader_;
    std::optional<MusicRequest> waiting_;  // the latest request, not begun yet
    std::array<Heard, MusicFader::voice_count> heard_;
    std::vector<std::string> playlist_;  // names in the sound library
    std::vector<Timer> timers_;
    double clock_ = 0;
    bool shut_down_ = false;
    bool suspended_ = false;
    bool lowered_ = false;
};

}  // namespace engine
