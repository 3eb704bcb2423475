#include "app/GameHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/AssetLocation.h"
#include "app/ScriptFile.h"
#include "app/Version.h"
#include "app/WindowPlacement.h"
#include "levels/LevelFile.h"
#include "levels/SceneIndices.h"
#include "levels/TileManager.h"
#include "platform/display/FrameClock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/WindowDisplay.h"
#include "platform/log/LogFile.h"
#include "platform/services/AudioServiceFactory.h"
#include "platform/services/DesktopVibration.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PageVibration.h"
#endif
#include "platform/display/PreferredLocales.h"
#include "platform/services/SoundLibrary.h"
#include "platform/services/SwitchedVibration.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "presentation/GameIcon.h"
#include "presentation/GameTexts.h"
#include "presentation/LanguageChoice.h"
#include "progress/Savemanager.h"
#include "scenes/FocusRule.h"
#include "scenes/LevelState.h"
#include "scenes/ResumedNotice.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneList.h"

namespace app {
namespace {

// A page may start sound only after the player's first tap or key.
#ifdef __EMSCRIPTEN__
constexpr bool sound_waits_for_a_gesture = true;
#else
constexpr bool sound_waits_for_a_gesture = false;
#endif

// A press, a release or a key: what a browser counts as the player's gesture.
bool has_gesture(const engine::InputEvents& events) {
    // Moving the pointer alone is not a gesture, so moves are passed over.
    for (const engine::PointerEvent& p : events.pointers)
        if (p.kind != engine::PointerEvent::Kind::Move) return true;
    return events.key_pressed || !events.controls.empty();
}

}  // namespace

GameHost::GameHost(Options options)
    : options_(std::move(options)), world_(options_.seed.value_or(1)), seed_(options_.seed.value_or(1)) {
    world_.log().set_verbose(options_.verbose);
}

// The scene ends while the services its behaviours use are still here.
GameHost::~GameHost() {
    if (auto* window = dynamic_cast<engine::WindowDisplay*>(display_.get()); window && settings_)
        remember_window(*window, *settings_);
    journal_.finish(world_);
    if (resume_journal_) resume_journal_->keep(world_);
    world_.shutdown();
}

// --- Picking up an unfinished level

// Just before the game scene is built: the state a journal of the visit
// starts from.
JournalHeader GameHost::visit_header() const {
    JournalHeader h = journal_header();
    h.scene = game::game_scene;
    h.has_world = true;
    const engine::Time& time = world_.time();
    h.time = time.time();
    h.unscaled_time = time.unscaled_time();
    h.frames = time.frame_count();
    h.time_scale = time.time_scale();
    h.random = const_cast<engine::World&>(world_).random().state();
    return h;
}

std::string GameHost::file_text(const std::filesystem::path& file) const {
    std::string text, error;
    read_script_file(file, max_journal_bytes, text, error);
    return text;
}

// The journal a run left when it ended in the middle of a level; nothing
// when there is none or it cannot be played (then it is set aside).
std::optional<Journal> GameHost::unfinished_level() {
    if (!resume_journal_ || resume_journal_->file().empty() || !std::filesystem::exists(resume_journal_->file()))
        return std::nullopt;
    Journal journal;
    std::string why;
    if (!load_journal(resume_journal_->file(), journal, why) || !accept_unfinished_level(journal, why)) {
        set_aside(why);
        return std::nullopt;
    }
    return journal;
}

bool GameHost::accept_unfinished_level(const Journal& journal, std::string& why) const {
    const JournalHeader& h = journal.header;
    if (h.version != game_version)
        why = "it was written by version " + h.version + " of the game";
    else if (h.scene != game::game_scene || !h.has_world)
        why = "it is not the journal of a level";
    else if (h.level > static_cast<int>(content_.levels.size()) ||
             (h.level > 0 &&
              level_file_hash(content_.levels[static_cast<std::size_t>(h.level - 1)].file) != h.level_hash))
        why = "its level has changed";
    return why.empty();
}

void GameHost::set_aside(const std::string& why) {
    const std::filesystem::path file = resume_journal_->file();
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) std::filesystem::remove(file, ec);
    world_.log().warning("Set aside the journal of an unfinished level (" + why +
                         "): " + (ec ? file.string() : aside.string()));
}

// The save and the settings as they were when the visit began: one the
// visit found missing (a first start) is missing again, or the replay
// would play the visit over the progress it made itself. The file there
// now is moved aside, not deleted: it is the player's.
void GameHost::restore_visit_files(const std::filesystem::path& folder,
                                   const std::vector<std::pair<std::string, std::string>>& files) {
    for (const std::string& name : journal_file_names()) {
        const auto kept = std::find_if(files.begin(), files.end(), [&name](const auto& f) { return f.first == name; });
        std::error_code ec;
        if (kept == files.end()) {
            if (std::filesystem::exists(folder / name, ec))
                std::filesystem::rename(folder / name, folder / (name + ".before-resume"), ec);
        } else
            std::ofstream(folder / name, std::ios::binary) << kept->second;
    }
}

// Builds the game scene as the visit began, plays the journal's input back
// silently as fast as it goes, and pauses the level for the player.
void GameHost::resume(const Journal& journal) {
    const JournalHeader& h = journal.header;
    const std::filesystem::path& folder = recorded_folder_;
    restore_visit_files(folder, h.files);
    settings_.emplace(engine::SettingsStore::open(folder / engine::SettingsStore::file_name, world_.log()));
    content_.first_level = h.level > 0 ? h.level - 1 : -1;
    content_.show_tutorials = h.tutorials;
    world_.time().restore(h.time, h.unscaled_time, h.frames);
    world_.time().set_time_scale(h.time_scale);
    world_.random().restore(h.random);
    world_.load_scene_now(game::game_scene);
    resume_journal_->continue_from(file_text(resume_journal_->file()), journal.last_step());

    world_.set_renderer(nullptr);
    if (audio_) audio_->set_suspended(true);
    world_.set_screen_size(display_->width(), display_->height());
    world_.input().set_screen_height(display_->height());
    JournalPlayer player(journal);
    clock_->play_from(h.clock_ticks, h.clock_runs);
    while (!player.finished(world_)) {
        player.before_step(world_);
        clock_->advance_seconds(engine::Time::fixed_delta);
        world_.tick(engine::Time::fixed_delta);
    }
    clock_->stop_playing();
    watch_asked_ = false;  // a watch asked for in the replayed steps is long over
    world_.set_renderer(&renderer_);
    if (audio_) audio_->set_suspended(false);
    if (!game::level_in_play(world_)) {
        // A journal whose level had ended (its removal never reached the disk):
        // the game stands as it did then, with nothing left to resume.
        world_.log().warning("The journal of the unfinished level ran to the level's end; nothing to resume");
        resume_journal_->keep(world_);
        return;
    }
    world_.log().info(std::string(game::resumed_notice) + " (level " +
                      std::to_string(world_.find_first<game::TileManager>()
                                         ? world_.find_first<game::TileManager>()->currentLevel_toLoad + 1
                                         : 0) +
                      ", step " + std::to_string(world_.time().frame_count()) + ")");
    if (options_.print_state)
        world_.log().info("Resumed state " + game::level_state_hash(world_) + "\n" + game::level_state_text(world_));
    // The pause comes as a focus change would, and goes into the journal as one.
    resume_journal_->focus(world_, false);
    game::focus_changed(world_, false);
    resume_journal_->focus(world_, true);
    game::focus_changed(world_, true);
    game::show_resumed_notice(world_);
}

GameHost::FolderRemovedAtEnd::~FolderRemovedAtEnd() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

// A replay begins as the journal's run began: its seed, screen, scene,
// level and tutorials, in a fresh data folder unless one is given, so the
// player's progress is neither used nor touched.
bool GameHost::open_replay() {
    Journal journal;
    std::string error;
    if (!load_journal(options_.replay, journal, error)) {
        world_.log().error("Cannot replay: " + error);
        return false;
    }
    const JournalHeader& h = journal.header;
    if (h.version != game_version) {
        world_.log().error("Cannot replay " + options_.replay + ": it was recorded by version " + h.version +
                           " of the game, and this is version " + game_version);
        return false;
    }
    options_.seed = h.seed;
    world_.random().seed(h.seed);  // the world was made before the journal was read
    options_.width = h.width;
    options_.height = h.height;
    options_.size_given = true;
    options_.scene = h.scene;
    options_.level = h.level;
    options_.no_tutorials = !h.tutorials;
    if (options_.data_dir.empty()) {
        std::string folder = (std::filesystem::temp_directory_path() / "bottle-lanes-replay-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            world_.log().error("Cannot replay: no fresh data folder in " +
                               std::filesystem::temp_directory_path().string());
            return false;
        }
        replay_folder_.path = folder;
        options_.data_dir = folder;
        for (const auto& [name, bytes] : h.files) std::ofstream(replay_folder_.path / name, std::ios::binary) << bytes;
    }
    options_.ask_consent = h.asks_consent;
    replay_.emplace(std::move(journal));
    return true;
}

// The level must be the one the journal was played on, byte for byte.
bool GameHost::check_replay_level() {
    const JournalHeader& h = replay_->journal().header;
    const std::string here =
        h.level > 0 ? level_file_hash(content_.levels[static_cast<std::size_t>(h.level - 1)].file) : "-";
    if (here == h.level_hash) return true;
    world_.log().error("Cannot replay " + options_.replay + ": level " + std::to_string(h.level) +
                       " is not the level it was recorded on (its file has changed)");
    return false;
}

JournalHeader GameHost::journal_header() const {
    JournalHeader h;
    h.version = game_version;
    h.seed = seed_;
    h.width = display_->width();
    h.height = display_->height();
    h.scene = options_.scene;
    h.level = options_.level;
    h.level_hash =
        options_.level > 0 ? level_file_hash(content_.levels[static_cast<std::size_t>(options_.level - 1)].file) : "-";
    h.tutorials = !options_.no_tutorials;
    h.asks_consent = asks_consent();
    h.clock_ticks = clock_->now_ticks();
    h.clock_runs = !headless();
    const std::filesystem::path& folder = recorded_folder_;
    for (const std::string& name : journal_file_names()) {
        std::string bytes, error;
        if (!folder.empty() && std::filesystem::exists(folder / name) &&
            read_script_file(folder / name, max_journal_bytes, bytes, error))
            h.files.emplace_back(name, std::move(bytes));
    }
    return h;
}

bool GameHost::open_record() {
    std::string error;
    if (journal_.open(options_.record, journal_header(), error)) return true;
    world_.log().error(error);
    return false;
}

// What a run killed while it wrote a file left beside it. Games that still
// run keep theirs.
void GameHost::remove_leftovers(const std::filesystem::path& data_folder) {
    if (const int removed = engine::remove_stale_temporaries_in(data_folder); removed > 0)
        world_.log().info("Removed " + std::to_string(removed) + " unfinished file(s) of an earlier run from " +
                          data_folder.string());
}

// A game asked for in a window that cannot have one says so and ends: an
// invisible game running for ever helps nobody.
bool GameHost::open_display() {
    if (options_.headless) {
        display_ = std::make_unique<engine::HeadlessDisplay>(options_.width, options_.height);
        return true;
    }
    std::string error;
    engine::WindowOptions window = window_options(options_, *settings_);
#ifdef __EMSCRIPTEN__
    window.page_scale = game::art_pixel_scale;  // the page draws the art, the browser scales it up
#endif
    display_ = engine::open_window_display(error, window);
    if (!display_) world_.log().error("No window (" + error + "); start with --headless to play without one");
    return display_ != nullptr;
}

// The window shows the game's icon, drawn from its bottles as the desktop's is.
void GameHost::show_icon() {
    auto* window = dynamic_cast<engine::WindowDisplay*>(display_.get());
    if (!window) return;
    constexpr int icon_scale = 4;
    window->set_icon(
        game::scaled_up(game::game_icon(assets_.sprite("bottle_red"), assets_.sprite("bottle_blue")), icon_scale));
}

// Headless runs and a given seed repeat; a window run differs from the last.
void GameHost::seed_random() {
    seed_ = options_.seed.value_or(1);
    if (!options_.seed && !headless()) {
        const auto ticks = static_cast<std::uint64_t>(clock_->now_ticks());
        const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
        world_.random().seed(seed);
        seed_ = seed;
        world_.log().info("Random seed from the clock: " + std::to_string(seed));
    }
}

bool GameHost::start(const std::filesystem::path& executable) {
    engine::Log& log = world_.log();
    std::string error;
    if (!options_.replay.empty() && !open_replay()) return false;
    auto folder = engine::DataFolder::resolve(options_.data_dir, error);
    engine::Services& services = world_.services();
    if (folder) {
        open_data_folder(*folder);
        recorded_folder_ = folder->path();
    } else {
        // Progress cannot be kept, but the game still plays.
        log.error("No data folder: " + error + "; progress will not be kept");
        settings_.emplace(engine::SettingsStore::in_memory(log));
    }
    services.settings = &*settings_;
    if (!open_display()) return false;
    // Headless runs repeat exactly, so their clock stands still; a replay's
    // starts where the journal's did and goes by the steps.
    if (headless())
        clock_ = std::make_unique<PlaybackClock>(std::make_unique<engine::FixedClock>());
    else
        clock_ = std::make_unique<PlaybackClock>(std::make_unique<engine::SystemClock>());
    if (replay_) clock_->play_from(replay_->journal().header.clock_ticks, replay_->journal().header.clock_runs);
    services.clock = clock_.get();
    seed_random();

    if (!options_.script.empty()) {
        if (!script_.load(options_.script, error)) {
            log.error(error);
            return false;
        }
        has_script_ = true;
    }
    auto assets = find_asset_folder(options_.assets_dir, executable.parent_path(), error);
    if (!assets) {
        log.error(error);
        return false;
    }
    asset_folder_.emplace(std::move(*assets));
    assets_.load(*asset_folder_, log);
    show_icon();
    if (!load_content()) return false;
    open_texts();
    if (replay_ && !check_replay_level()) return false;
    if (!options_.record.empty() && !open_record()) return false;
    const bool owns_folder = folder && !services.data_folder_shared;
    // A replay leaves the player's level alone, and a second copy of the
    // game keeps none of its own.
    if (owns_folder && !replay_)
        resume_journal_.emplace(folder->path());
    else
        resume_journal_.emplace();  // in memory, for watching a lost attempt again
    std::optional<Journal> unfinished = unfinished_level();
    if (unfinished) options_.ask_consent = unfinished->header.asks_consent;  // the prompt as it was
    open_services(owns_folder ? std::optional(folder->path()) : std::nullopt);
    content_.watch_attempt = [this] { watch_asked_ = true; };
    game::register_scenes(world_, content_);
    world_.set_renderer(&renderer_);
    renderer_.set_skip_unchanged(!headless());
    if (resume_journal_) {
        world_.on_scene_loading([this](int scene) { resume_journal_->scene_loading(scene, visit_header()); });
        if (options_.print_state && !resume_journal_->file().empty())
            resume_journal_->on_kept = [this](std::uint64_t step) {
                world_.log().info("Kept the unfinished level at step " + std::to_string(step) + ": state " +
                                  game::level_state_hash(world_));
            };
    }
    if (unfinished)
        resume(*unfinished);
    else
        world_.load_scene_now(options_.level > 0 ? game::game_scene : options_.scene);
    return true;
}

// The first copy of the game to start owns the data folder and keeps its
// files there. A second copy reads the folder as it was (the progress and
// settings the player knows) and writes nothing into it: no save, no
// settings, no log file, no analytics, so it never puts its own game over
// the first copy's.
void GameHost::open_data_folder(const engine::DataFolder& folder) {
    engine::Log& log = world_.log();
    engine::Services& services = world_.services();
    std::string error;
    folder_lock_.emplace(engine::DataFolderLock::take(folder.path(), error));
    services.data_folder = folder.path();
    const std::filesystem::path settings = folder.path_of(engine::SettingsStore::file_name);
    if (folder_lock_->held_elsewhere()) {
        services.data_folder_shared = true;
        log.warning("Another copy of the game is using the data folder " + folder.path().string() +
                    "; this one plays on without saving");
        settings_.emplace(
            engine::SettingsStore::open_read_only(settings, log, "another copy of the game owns " + settings.string()));
        return;
    }
    // A folder without a lock is one this copy cannot write either.
    if (folder_lock_->state() == engine::DataFolderLock::State::NotTaken)
        log.info("No lock on the data folder: " + error);
    log.attach_file(folder.path_of(engine::LogFile::file_name));
    remove_leftovers(folder.path());  // the owner's to sweep, once it holds the folder
    settings_.emplace(engine::SettingsStore::open(settings, log));
}

// Sound (silent when headless, so runs repeat and need no sound card),
// vibration and analytics, all outliving the scenes.
void GameHost::open_services(const std::optional<std::filesystem::path>& data_folder) {
    engine::Log& log = world_.log();
    engine::Services& services = world_.services();
    engine::AudioSetup setup;
    setup.sounds = engine::SoundLibrary::load_assets(*asset_folder_, log);
    setup.settings = &*settings_;
    // The sound device opens in the background once the first frame is up.
    audio_ = engine::open_audio_service(
        std::move(setup), headless() ? engine::AudioOutput::Silent : engine::AudioOutput::MixerLater, log);
    services.audio = audio_.get();
#ifdef __EMSCRIPTEN__
    vibration_ = std::make_unique<engine::web::PageVibration>();
#else
    vibration_ = std::make_unique<engine::DesktopVibration>(log, [this](int milliseconds) {
        if (display_) display_->rumble(milliseconds);
    });
#endif
    // The player's switch in the options stands between the game and the device.
    switched_vibration_ = std::make_unique<engine::SwitchedVibration>(*vibration_, *settings_);
    services.vibration = switched_vibration_.get();
    if (data_folder)
        analytics_ =
            std::make_unique<engine::LocalAnalytics>(*clock_, *data_folder / engine::LocalAnalytics::file_name, log);
    else
        analytics_ = std::make_unique<engine::LocalAnalytics>(*clock_);
    services.analytics = analytics_.get();
    outside_.open({&options_, &content_.deployment, data_folder, headless(), analytics_.get(), asks_consent()}, world_);
}

// The levels, the shop and the chest are checked before anything is played: broken content stops
// the game at start with every mistake named.
bool GameHost::load_content() {
    std::vector<std::string> errors;
    content_.assets = &assets_;
    content_.levels = game::load_levels(*asset_folder_, errors, &content_.tutorials);
    if (auto tracks = game::load_music_tracks(*asset_folder_, errors)) content_.music = std::move(*tracks);
    for (const auto& e : errors) world_.log().error(e);
    if (!errors.empty() || content_.levels.empty()) {
        world_.log().error("The levels in " + asset_folder_->path_of("levels").string() + " cannot be played");
        return false;
    }
    if (!game::load_economy(*asset_folder_, content_, errors)) {
        for (const auto& e : errors) world_.log().error(e);
        return false;
    }
    if (options_.level > static_cast<int>(content_.levels.size())) {
        world_.log().error("There is no level " + std::to_string(options_.level) + "; the game has " +
                           std::to_string(content_.levels.size()));
        return false;
    }
    content_.first_level = options_.level > 0 ? options_.level - 1 : -1;
    content_.deployment = options_.deployment.empty() ? game::DeploymentSettings::load(*asset_folder_, world_.log())
                                                      : game::DeploymentSettings::load(
                                                            std::filesystem::path(options_.deployment), world_.log());
    content_.show_tutorials = !options_.no_tutorials;
    return true;
}

// The language tables; a broken one is logged and its language left out.
// Headless runs ask the system nothing, so they read English unless told.
void GameHost::open_texts() {
    std::vector<std::string> errors;
    texts_.emplace(game::load_game_texts(*asset_folder_, errors));
    for (const auto& e : errors) world_.log().error(e);
    const std::vector<std::string> system = headless() ? std::vector<std::string>{} : engine::preferred_locales();
    texts_->set_language(game::starting_language(*texts_, options_.language, &*settings_, system, world_.log()));
    if (texts_->language() != engine::Texts::english) world_.log().info("Texts in " + texts_->language());
    world_.services().texts = &*texts_;
}

// Keys and pad buttons, the script's among them, become taps before the
// frame's input step; full screen goes to the display.
void GameHost::play_controls(engine::InputEvents& events) {
    std::vector<engine::ControlEvent> scripted = script_.take_controls();
    events.controls.insert(events.controls.end(), scripted.begin(), scripted.end());
    controls_.before_frame(world_);
    controls_.pointers(world_, events.pointers, display_->height());
    for (const engine::ControlEvent& control : events.controls) {
        if (control.control == engine::Control::Fullscreen)
            display_->toggle_fullscreen();
        else
            controls_.apply(world_, control);
    }
}

FrameOutcome GameHost::frame(double seconds) {
    if (watch_) return watch_frame(seconds);
    engine::InputEvents events;
    display_->poll(events);
    // Not before the first picture is up, and not in a run of one frame
    // (quitting waits for the opening to end).
    if (shown_scene_ >= 0 && !device_started_ && audio_ && (!sound_waits_for_a_gesture || has_gesture(events))) {
        device_started_ = true;
        audio_->begin_opening_device();
    }
    if (replay_) {
        // A replay plays the journal's input alone; closing the window still ends it.
        engine::InputEvents live;
        live.quit_requested = events.quit_requested;
        live.resized = events.resized;
        live.exposed = events.exposed;
        events = live;
    }
    play_controls(events);
    if (events.quit_requested) world_.quit();
    if (events.exposed || events.resized) renderer_.invalidate();
    for (const bool focused : {false, true}) {
        if (!(focused ? events.focus_gained : events.focus_lost)) continue;
        journal_.focus(world_, focused);
        if (resume_journal_) resume_journal_->focus(world_, focused);
        game::focus_changed(world_, focused);
    }
    world_.set_screen_size(display_->width(), display_->height());
    world_.set_safe_insets(display_->safe_insets());
    world_.input().set_screen_height(display_->height());
    world_.input().queue(events);
    outside_.poll();
    const bool drawing = display_->visible();
    world_.set_renderer(drawing ? &renderer_ : nullptr);
    renderer_.set_target({display_->pixels(), display_->width(), display_->height(), display_->pitch_pixels()});
    const int drawn_scene = world_.active_scene();
    const std::optional<double> coming = drawing ? world_.seconds_until_next_change() : std::nullopt;
    step_world(seconds);
    next_change_ = drawing ? world_.seconds_until_next_change() : std::nullopt;
    if (audio_) audio_->update(seconds);
    display_->allow_screensaver(screensaver_may_run());

    FrameOutcome outcome{events.any_input(), drawing && renderer_.copied_up(), drawing && renderer_.picture_changed(),
                         coming && *coming <= seconds + engine::Time::fixed_delta,
                         world_.active_scene() != drawn_scene};
    if (outcome.shown) display_->present();
    if (drawing && drawn_scene != shown_scene_) {
        shown_scene_ = drawn_scene;
        world_.log().info("Scene " + std::to_string(drawn_scene) + " shown");
    }
    if (watch_asked_) start_watching();
    return outcome;
}

// --- Watching a lost attempt again

// The level-failed panel's Watch: the visit's journal up to the tap that
// asked, played in a world of its own while the game's stands still.
void GameHost::start_watching() {
    watch_asked_ = false;
    const auto& lost = resume_journal_ ? resume_journal_->last_lost() : std::nullopt;
    if (!lost) {
        world_.log().warning("There is no lost attempt to watch");
        return;
    }
    auto watch = std::make_unique<AttemptReplay>();
    std::string error;
    // The tap that asked came in this step: the watch ends before it.
    const std::uint64_t until = world_.time().frame_count() - 1;
    if (!watch->begin(resume_journal_->text(), {lost->began, lost->lost}, until, content_, display_->width(),
                      display_->height(), error)) {
        world_.log().warning("Cannot watch the lost attempt again: " + error);
        return;
    }
    if (audio_) audio_->set_suspended(true);
    watch->world().set_renderer(&renderer_);
    world_.log().info("Watching the lost attempt again (steps " + std::to_string(lost->began) + " to " +
                      std::to_string(lost->lost) + ")");
    watch_ = std::move(watch);
}

// Any tap or key stops the watch; otherwise the player's input is not
// the watch's, and goes nowhere.
FrameOutcome GameHost::watch_frame(double seconds) {
    engine::InputEvents events;
    display_->poll(events);
    if (events.quit_requested) world_.quit();
    const bool stop = !replay_ && (has_gesture(events) || events.back_pressed);  // a replay plays its journal alone
    const bool drawing = display_->visible();
    renderer_.set_target({display_->pixels(), display_->width(), display_->height(), display_->pitch_pixels()});
    renderer_.invalidate();
    watch_->world().set_renderer(drawing ? &renderer_ : nullptr);
    const bool going = !stop && watch_->frame(seconds, display_->width(), display_->height());
    if (drawing) {
        watch_->draw_markers({display_->pixels(), display_->width(), display_->height(), display_->pitch_pixels()});
        display_->present();
    }
    if (!going) stop_watching();
    return {true, drawing, drawing, false};
}

// Back to the level-failed panel as it was.
void GameHost::stop_watching() {
    std::string line = "Watched the lost attempt again to step " + std::to_string(watch_->world().time().frame_count());
    if (options_.print_state && watch_->state_at_loss()) line += "; at its loss: state " + *watch_->state_at_loss();
    watch_.reset();
    world_.log().info(line);
    if (audio_) audio_->set_suspended(false);
    world_.set_renderer(&renderer_);
    renderer_.invalidate();
    clock_of_frames_.lap();  // the game's own time did not run meanwhile
    clock_of_frames_.restart_pacing();
}

// The world's steps, with the journal's input handed in before each when
// replaying, and each step's input written down when recording.
void GameHost::step_world(double seconds) {
    const int height = display_->height();
    world_.frame(
        seconds,
        [this] {
            if (!replay_) return true;
            if (replay_->finished(world_)) return false;
            replay_->before_step(world_);
            clock_->advance_seconds(engine::Time::fixed_delta);
            return true;
        },
        [this, height] {
            journal_.after_step(world_, height);
            if (resume_journal_) resume_journal_->after_step(world_, height);
        });
}

// Only play in progress keeps the screen awake: a menu, a pause, a panel or
// a window in the background lets the desktop's screensaver come.
bool GameHost::screensaver_may_run() const {
    return world_.active_scene() != game::game_scene || world_.time().time_scale() == 0 || !display_->visible();
}

bool GameHost::step() {
    if (!iterate()) return false;
    if (replay_ && options_.fast) return true;
    if (!headless())
        wait_after(last_outcome_, last_seconds_);
    else if (replay_)
        clock_of_frames_.wait_for_next_frame(60);  // a replay at the game's own pace
    return true;
}

bool GameHost::iterate() {
    if (options_.frames >= 0 && frames_run_ >= options_.frames) return false;
    if (replay_ && replay_->finished(world_)) return false;
    if (has_script_) {
        if (script_.finished() && options_.frames < 0) return false;
        script_.before_frame(world_, [this](const std::string& file) { write_screenshot(file); });
        if (script_.failed()) return false;
    }
    constexpr double headless_step = 1.0 / 60.0;
    if (headless()) {
        frame(headless_step);
        if (options_.frames < 0 && frames_run_ == 0 && !has_script_ && !replay_)
            world_.log().warning("Headless with no --frames: running until the game quits");
    } else if (replay_ && options_.fast) {
        last_outcome_ = frame(engine::Time::max_frame);  // as many steps as a frame takes
    } else {
        last_seconds_ = clock_of_frames_.lap();
        last_outcome_ = frame(last_seconds_);
    }
    ++frames_run_;
    return !world_.quit_requested();
}

// After a window's frame: how long the loop may rest, or nothing when the
// next frame follows at the screen's pace (something moves, or the picture
// has not been still for long).
std::optional<double> GameHost::rest_after(const FrameOutcome& outcome, double seconds) {
    // A script's taps come at frame pace; once it has played out, the window rests as any other.
    const bool busy = outcome.input || (outcome.changed && !outcome.foreseen) || (has_script_ && !script_.finished());
    quiet_seconds_ = busy ? 0 : quiet_seconds_ + seconds;
    if (outcome.new_scene) return std::nullopt;
    const bool visible = display_->visible();
    const double frame_period = 1.0 / display_->refresh_rate();
    const std::optional<double> sound = audio_ ? audio_->seconds_until_next_update() : std::nullopt;
    const double soonest =
        std::min({visible ? next_change_.value_or(longest_wait) : longest_wait, sound.value_or(longest_wait),
                  world_.seconds_until_next_due().value_or(longest_wait), longest_wait});
    if (visible && (quiet_seconds_ < settle_seconds || soonest < frame_period)) return std::nullopt;
    return soonest;
}

// Paces a window's frames to the screen, or, when nothing changes, waits
// for what could change it.
void GameHost::wait_after(const FrameOutcome& outcome, double seconds) {
    const std::optional<double> rest = rest_after(outcome, seconds);
    if (outcome.new_scene) {
        clock_of_frames_.restart_pacing();
        return;
    }
    if (!rest) {
        clock_of_frames_.wait_for_next_frame(display_->refresh_rate());
        return;
    }
    display_->wait_for_event(*rest);
    clock_of_frames_.restart_pacing();
}

double GameHost::page_rest_seconds() const {
    return page_rest_until_ ? std::max(0.0, *page_rest_until_ - clock_of_frames_.elapsed()) : 0.0;
}

bool GameHost::page_frame() {
    if (page_rest_until_ && clock_of_frames_.elapsed() < *page_rest_until_ && !display_->has_waiting_input())
        return true;
    page_rest_until_.reset();
    if (!iterate()) return false;
    if (const std::optional<double> rest = rest_after(last_outcome_, last_seconds_))
        page_rest_until_ = clock_of_frames_.elapsed() + *rest;
    return true;
}

int GameHost::run() {
    // Starts the lap now, so the time start() took does not count as the first frame's length.
    clock_of_frames_.lap();  // the first frame counts from here
    clock_of_frames_.restart_pacing();
    while (step()) {
    }
    return finish();
}

// A window has a player to ask; a headless run only when told to; a
// replay asks as the journal's run did, in a window or not.
bool GameHost::asks_consent() const {
    if (replay_) return options_.ask_consent;  // as the journal's header says
    return !headless() || options_.ask_consent;
}

void GameHost::page_hidden() {
    if (resume_journal_) resume_journal_->keep(world_);
}

void GameHost::print_state() {
    world_.log().info("Level state:\n" + game::level_state_text(world_));
    std::printf("state %s\n", game::level_state_hash(world_).c_str());
    std::fflush(stdout);
}

int GameHost::finish() {
    if (replay_)
        world_.log().info("Replayed " + options_.replay + " to step " + std::to_string(world_.time().frame_count()));
    if (options_.print_state) print_state();
    journal_.finish(world_);
    if (script_.failed()) {
        world_.log().error(script_.failure());
        return 1;
    }
    return options_.screenshot.empty() || write_screenshot(options_.screenshot) ? 0 : 1;
}

bool GameHost::write_screenshot(const std::string& file) {
    std::string error;
    if (!display_->save_png(file, error)) {
        world_.log().error("Cannot write the screenshot: " + error);
        return false;
    }
    std::printf("Screenshot written to %s\n", file.c_str());
    return true;
}

}  // namespace app
