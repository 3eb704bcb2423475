#pragma once
#include <functional>
#include <string_view>

#include "platform/services/AudioClip.h"
#include "platform/services/AudioPreferences.h"
#include "platform/services/MusicTransition.h"

namespace engine {

// The game's sound: background music that changes with fades, sound
// effects, clips by name and a playlist of clips. It outlives scenes, so
// music carries on across a scene change.
//
// Its time is real time: the application calls update() every frame with
// the frame's real length, so pausing the game (time scale 0) does not
// freeze a music fade, a timed effect or its call-back.
class AudioService {
public:
    virtual ~AudioService() = default;

    // The clip `name` from the game's sounds; a missing clip logs an error
    // and gives null.
    virtual AudioClipHandle load_clip(std::string_view name) = 0;

    // Changes the background music (it loops) with `kind` over `seconds`.
    // Ignored for a null clip and for the clip the music already is (or is
    // becoming). Asked for while a transition runs, the change waits for it
    // to end; a newer request replaces one still waiting.
    virtual void play_music(AudioClipHandle clip, MusicTransition kind, double seconds) = 0;
    // Starts `clip` as the background music at once, cutting any
    // transition. The clip already playing carries on; null is ignored.
    virtual void play_music_now(AudioClipHandle clip) = 0;
    // Whether there is background music (muted music still counts).
    virtual bool is_music_playing() const = 0;
    // The music's clip (during a transition, the clip it is changing to;
    // with a change waiting, the clip that change is to).
    virtual AudioClipHandle current_music() const = 0;

    // Plays `clip` once at the effect volume; null is ignored.
    virtual void play_sound_effect(AudioClipHandle clip) = 0;
    // Plays `clip` for `seconds` (cut if longer; 0 or less: its own length).
    // `exclusive` stops the other effects first. `on_done` (may be empty)
    // runs from update() once the time is up, even when effects are muted;
    // it must check that whatever it captures still exists.
    virtual void play_timed_sound_effect(AudioClipHandle clip, double seconds, bool exclusive,
                                         std::function<void()> on_done) = 0;

    // Makes the playlist the clips of resource folder `folder` (names
    // "folder/..."), in the sounds file's order. With no such clip the
    // playlist stays as it was and a warning is logged. Returns the number found.
    virtual int load_playlist(std::string_view folder) = 0;
    virtual void clear_playlist() = 0;
    // Entry `index`, or null (with a warning) outside the playlist.
    virtual AudioClipHandle playlist_entry(int index) const = 0;
    virtual int playlist_size() const = 0;

    virtual const AudioPreferences& preferences() const = 0;
    // Takes new volumes and switches at once (volumes held to 0..1) and
    // stores them.
    virtual void set_preferences(const AudioPreferences& prefs) = 0;

    // While lowered (a panel is up over the game) the music plays on at
    // `lowered_music_share` of its volume; effects are heard as ever. The
    // player's preferences are not touched.
    static constexpr float lowered_music_share = 0.35f;
    virtual void set_music_lowered(bool lowered) = 0;
    virtual bool music_lowered() const = 0;

    // While suspended (the game is in the background) nothing is heard: the
    // music goes silent and new effects are dropped, though fades and timed
    // call-backs go on. The player's preferences are not touched.
    virtual void set_suspended(bool suspended) = 0;
    virtual bool suspended() const = 0;

    // Moves fades and timed effects on by `real_seconds` of real time.
    virtual void update(double real_seconds) = 0;
};

}  // namespace engine
