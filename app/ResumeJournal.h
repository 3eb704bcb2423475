#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/InputJournal.h"
#include "platform/core/World.h"

namespace app {

// The journal of the level being played, kept in the data folder so the
// next start can pick the level up exactly where it was (a closed window,
// a killed game, a reloaded page). Each visit of the game scene begins a
// new journal, with the world's clocks, random source, save and settings
// as they were just before the scene was built; it is kept in memory and
// written to the file while a level is in play (appended at most four
// times a second, and at once on a focus change, a pause and the end of
// the run). Whenever no level is in play (won, lost, the level selection,
// another scene) there is no file. Without a folder (a replay, a second
// copy of the game) it is kept in memory alone.
class ResumeJournal {
public:
    static constexpr const char* file_name = "unfinished-level.journal";
    static constexpr std::uint64_t flush_steps = 15;

    // The steps of an attempt at a level: it became playable, it was lost.
    struct Attempt {
        std::uint64_t began = 0, lost = 0;
    };

    ResumeJournal() = default;
    explicit ResumeJournal(std::filesystem::path folder) : file_(std::move(folder) / file_name) {}

    // Empty when kept in memory alone.
    const std::filesystem::path& file() const { return file_; }
    // The visit's journal so far, as the file would hold it.
    const std::string& text() const { return text_; }
    // The last attempt of this visit that was lost (a fresh visit has none).
    const std::optional<Attempt>& last_lost() const { return last_lost_; }
    // A visit of the game scene begins with `header`; any other scene ends the journal.
    void scene_loading(int scene, const JournalHeader& header);
    // Goes on from a journal read back at start (its text, as in the file),
    // played back to `step`.
    void continue_from(std::string text, std::uint64_t step);
    void after_step(engine::World& world, int screen_height);
    void focus(engine::World& world, bool focused);
    // Brings the file up to date: written while a level is in play, gone otherwise.
    void keep(engine::World& world);
    // Told each step the file is about to hold whole, for tests and --print-state.
    std::function<void(std::uint64_t step)> on_kept;

private:
    void write_file();
    void remove_file();
    static void tell_browser_storage();

    std::filesystem::path file_;
    bool visiting_ = false;  // a game scene visit is being journalled
    std::string text_;
    std::size_t in_file_ = 0;  // bytes of text_ already in the file
    bool file_exists_ = false;
    std::uint64_t step_ = 0, last_keep_ = 0;
    bool paused_ = false;
    bool in_play_ = false;
    std::uint64_t attempt_began_ = 0;
    std::optional<Attempt> last_lost_;
};

}  // namespace app
