#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AttemptReplay.h"
#include "app/CommandLine.h"
#include "app/Controls.h"
#include "app/InputJournal.h"
#include "app/InputScript.h"
#include "app/OutsideServices.h"
#include "app/PlaybackClock.h"
#include "app/ResumeJournal.h"
#include "platform/core/World.h"
#include "platform/display/Display.h"
#include "platform/display/FrameClock.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/Vibration.h"
#include "platform/storage/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Texts.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"

namespace app {

// What one frame saw and did.
struct FrameOutcome {
    bool input = false;      // the display reported input (a touch, a key, a resize ...)
    bool shown = false;      // a frame went to the screen
    bool changed = false;    // and it was a new picture, not one shown again
    bool foreseen = false;   // a change the world said was coming fell in this frame
    bool new_scene = false;  // the frame ended by loading another scene
};

// One run of the game: the display, the services that outlive scenes, the
// assets and the world, and the loop that drives them frame by frame.
//
// The game advances in fixed steps of 1/60 s of game time (World::frame):
// headless runs take exactly one step a frame and show every frame. A window
// runs at the screen's rate while anything changes; a frame whose picture
// is the same as the one on screen is not shown again, and once nothing
// has changed for settle_seconds and no input came, the loop rests: it
// sleeps until an event, the next delayed call, the next change a drawn
// object says is coming (a drift's next pixel, a breath) or the sound's
// next need, at most longest_wait. Waking, the frame steps through the
// whole rest (longest_wait is within the steps a frame catches up, so game
// time loses nothing), so a rested stretch is the same steps a replay
// plays. The changes that were said to be coming do not end the rest. A
// hidden window draws nothing. A new scene's first frame follows at once,
// without waiting for the screen's next period.
class GameHost {
public:
    static constexpr double settle_seconds = 0.5;
    static constexpr double longest_wait = (engine::World::max_catch_up_steps - 1) * engine::Time::fixed_delta;

    explicit GameHost(Options options);
    ~GameHost();

    // Sets everything up; false (after logging why) when the game cannot
    // start. The game's files are looked for from `executable`'s folder
    // (see AssetLocation.h).
    bool start(const std::filesystem::path& executable);
    // Runs frames until the player quits, the frame count is reached or the
    // script fails. Returns the process exit code.
    int run();
    // One pass of the desktop loop: iterate(), then the wait until the next
    // frame. False when the run is over.
    bool step();
    // The frame function, for a platform that owns the loop (a browser's
    // animation frames): the script's commands and one frame, no waiting.
    // False when the run is over; then finish() gives the exit code.
    bool iterate();
    // The page's frame function: while the game rests (no input waiting,
    // nothing due) it returns at once, doing nothing; otherwise iterate().
    bool page_frame();
    // After a page's frame: the seconds left of the rest it began (0: none).
    double page_rest_seconds() const;
    // After the last frame: the script's verdict and the --screenshot.
    int finish();
    // The page is hidden or going: the level in play is kept as it stands.
    void page_hidden();
    // Whether the consent prompt is put to the player in this run.
    bool asks_consent() const;
    // One frame of `seconds` (the fixed step when headless).
    FrameOutcome frame(double seconds);

    engine::World& world() { return world_; }
    engine::Display& display() { return *display_; }
    bool headless() const { return display_ && display_->is_headless(); }
    // The random source's seed this run took (given, 1 headless, or the clock's).
    std::uint32_t seed() const { return seed_; }

private:
    void remove_leftovers(const std::filesystem::path& data_folder);
    void open_data_folder(const engine::DataFolder& folder);
    bool open_display();
    void show_icon();
    void seed_random();
    bool screensaver_may_run() const;
    bool load_content();
    void open_texts();
    void open_services(const std::optional<std::filesystem::path>& data_folder);
    bool write_screenshot(const std::string& file);
    void wait_after(const FrameOutcome& outcome, double seconds);
    std::optional<double> rest_after(const FrameOutcome& outcome, double seconds);
    void play_controls(engine::InputEvents& events);
    bool open_replay();
    bool check_replay_level();
    bool open_record();
    JournalHeader journal_header() const;
    void step_world(double seconds);
    JournalHeader visit_header() const;
    std::optional<Journal> unfinished_level();
    bool accept_unfinished_level(const Journal& journal, std::string& why) const;
    void set_aside(const std::string& why);
    void resume(const Journal& journal);
    void restore_visit_files(const std::filesystem::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& files);
    std::string file_text(const std::filesystem::path& file) const;
    void print_state();
    void start_watching();
    FrameOutcome watch_frame(double seconds);
    void stop_watching();

    // A folder removed when the host goes, after everything that writes in it.
    struct FolderRemovedAtEnd {
        std::filesystem::path path;
        ~FolderRemovedAtEnd();
    };

    // Held until everything else has gone, the last save and settings
    // written with it.
    std::optional<engine::DataFolderLock> folder_lock_;
    Options options_;
    FolderRemovedAtEnd replay_folder_;  // the fresh data folder of a replay
    engine::World world_;
    std::uint32_t seed_ = 1;
    std::unique_ptr<engine::Display> display_;
    engine::SceneRenderer renderer_;
    std::optional<engine::AssetFolder> asset_folder_;
    game::Assets assets_;
    game::GameContent content_;
    std::optional<engine::SettingsStore> settings_;
    std::optional<engine::Texts> texts_;
    std::unique_ptr<PlaybackClock> clock_;
    // After the settings and the clock: they go first, writing their
    // preferences while the settings store is still here.
    std::unique_ptr<engine::AudioPlayer> audio_;
    std::unique_ptr<engine::Vibration> vibration_;
    std::unique_ptr<engine::Vibration> switched_vibration_;
    std::unique_ptr<engine::LocalAnalytics> analytics_;
    // After the analytics, which the consent lets events through to.
    OutsideServices outside_;
    std::filesystem::path recorded_folder_;  // the data folder in use
    std::optional<JournalPlayer> replay_;
    JournalWriter journal_;
    std::optional<ResumeJournal> resume_journal_;
    std::unique_ptr<AttemptReplay> watch_;  // a lost attempt being watched again
    bool watch_asked_ = false;
    InputScript script_;
    bool has_script_ = false;
    Controls controls_;
    FrameOutcome last_outcome_;
    double last_seconds_ = 0;

    engine::FrameClock clock_of_frames_;
    long long frames_run_ = 0;
    double quiet_seconds_ = 0;               // real time since the picture last changed or input came
    std::optional<double> next_change_;      // what the world said after the last frame
    std::optional<double> page_rest_until_;  // the page rests until this reading of the frame clock
    int shown_scene_ = -1;                   // the scene whose picture is on screen
    bool device_started_ = false;
};

}  // namespace app
