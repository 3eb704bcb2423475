#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/InputJournal.h"
#include "app/PlaybackClock.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/PlayerConsent.h"
#include "platform/storage/SettingsStore.h"
#include "play/Gamemanager.h"
#include "scenes/GameContent.h"

namespace app {

// The attempt just lost, played again for the player to watch: a world of
// its own is built from the visit's journal as the visit began (its save
// and settings in a folder of its own, removed at the end), replayed
// silently to the step the attempt became playable, then shown at the
// game's pace to a while after the loss, with each tap marked where it
// landed. It has no sound, sends no analytics and leaves the game's own
// world, save and the statics its level controller uses as they were.
class AttemptReplay {
public:
    static constexpr std::uint64_t hold_steps = 90;    // the panel seen coming after the loss
    static constexpr std::uint64_t marker_steps = 24;  // how long a tap's marker shows

    struct Attempt {
        std::uint64_t began = 0, lost = 0;  // steps: the level became playable, it was lost
    };

    AttemptReplay() = default;
    AttemptReplay(const AttemptReplay&) = delete;
    AttemptReplay& operator=(const AttemptReplay&) = delete;
    ~AttemptReplay();

    // `visit`: the visit's journal as text, `attempt` the steps of the lost
    // attempt in it, `until` the last step to show (before the tap that
    // asked for the watch). False, with why, when it cannot be played.
    bool begin(const std::string& visit, Attempt attempt, std::uint64_t until, const game::GameContent& content,
               int width, int height, std::string& error);
    // One frame of `seconds` at the game's pace; false once it has shown it all.
    bool frame(double seconds, int width, int height);
    bool over() const;
    // The marks of the taps of the last marker_steps steps, on `target`.
    void draw_markers(engine::RenderTarget target) const;

    engine::World& world() { return *world_; }
    const Attempt& attempt() const { return attempt_; }
    // The level's state at the step it was lost, once the watch has got there.
    const std::optional<std::string>& state_at_loss() const { return state_at_loss_; }

private:
    void step_taken();

    Attempt attempt_;
    std::uint64_t until_ = 0;
    std::filesystem::path folder_;
    game::GameContent content_;
    std::optional<Journal> journal_;
    std::optional<JournalPlayer> player_;
    std::optional<engine::SettingsStore> settings_;
    std::unique_ptr<PlaybackClock> clock_;
    std::unique_ptr<engine::LocalAnalytics> analytics_;
    std::unique_ptr<engine::PlayerConsent> consent_;
    std::unique_ptr<engine::World> world_;  // last: it goes first, while its services are here
    std::optional<std::string> state_at_loss_;
    // The game's own level controller and shooter flags, put back at the end.
    engine::Ref<game::Gamemanager> controller_;
    bool could_shoot_ = true, shooting_bomb_ = false;
};

}  // namespace app
