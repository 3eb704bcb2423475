#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace app {

// How a run began: what a replay needs to begin it the same way.
struct JournalHeader {
    std::string version;            // the game's version that wrote it
    std::uint32_t seed = 1;         // the random source's seed
    int width = 540, height = 960;  // the screen the positions are in
    int scene = 0;                  // the scene the run started in
    int level = 0;                  // 1-based level it started at; 0 for the scene's own
    std::string level_hash;         // fingerprint of that level's file ("-" for none)
    bool tutorials = true;
    bool asks_consent = false;     // the run asked the player for consent (a window does)
    std::int64_t clock_ticks = 0;  // the local clock when it began
    bool clock_runs = false;       // and it ran on with the steps (a window's); a headless one stands still
    // The data folder's files when it began (the save, the settings), by
    // name: a replay starts from the same progress.
    std::vector<std::pair<std::string, std::string>> files;
    // For a journal that begins in the middle of a run (a visit of the game
    // scene): the world's clocks and random source when it began.
    bool has_world = false;
    double time = 0, unscaled_time = 0, time_scale = 1;
    std::uint64_t frames = 0;
    engine::Random::State random;
};

// The only files a journal may carry, and a replay write: the save and the settings.
const std::array<std::string, 2>& journal_file_names();
bool is_journal_file_name(const std::string& name);

// One input, handed in before step `step` (steps count from 1).
struct JournalEntry {
    enum class Kind { Down, Move, Up, Back, Key, FocusLost, FocusGained };
    std::uint64_t step = 0;
    Kind kind = Kind::Down;
    int pointer = 0;
    float x = 0, y = 0;  // screen pixels from the top-left, on the header's screen

    bool operator==(const JournalEntry&) const = default;
};

// A journal of play as text (docs/journal.md): the header's lines, then one
// input a line after the number of the step that took it in, and "end"
// after the last step when the run ended properly.
struct Journal {
    JournalHeader header;
    std::vector<JournalEntry> entries;
    std::optional<std::uint64_t> end_step;
    std::uint64_t kept_step = 0;  // the last "kept" line's: the file held every step to there

    // The last step a replay runs: the end, else the last kept step or input's.
    std::uint64_t last_step() const;
};

inline constexpr const char* journal_magic = "bottle-lanes journal 1";
// No journal of real play comes near this; a larger file is refused unread.
inline constexpr std::size_t max_journal_bytes = 64u << 20;

std::string header_text(const JournalHeader& header);
std::string entry_text(const JournalEntry& entry);
// Reads a journal; false with "FILE:LINE: what is wrong" in `error`.
bool parse_journal(const std::string& text, const std::string& source, Journal& journal, std::string& error);
bool load_journal(const std::filesystem::path& file, Journal& journal, std::string& error);

// The fingerprint of a level file's bytes, as the header keeps it; empty
// when the file cannot be read.
std::string level_file_hash(const std::filesystem::path& file);

// What the input step of the step just run took in, as journal entries on
// a screen `screen_height` pixels high.
std::vector<JournalEntry> entries_of_step(engine::World& world, int screen_height);

// Writes a journal as the game is played: the inputs each step took in, the
// focus changes, and the end. Lines are held and written out every
// flush_steps steps (a few times a second), on a focus change and at the end.
class JournalWriter {
public:
    static constexpr std::uint64_t flush_steps = 15;

    bool open(const std::filesystem::path& file, const JournalHeader& header, std::string& error);
    bool is_open() const { return out_.is_open(); }
    // After a step: what its input step took in.
    void after_step(engine::World& world, int screen_height);
    // A focus change, taken in before the next step.
    void focus(engine::World& world, bool focused);
    void flush();
    void finish(engine::World& world);

private:
    std::ofstream out_;
    std::string held_;
    std::uint64_t step_ = 0;  // the last step seen
    std::uint64_t last_flush_step_ = 0;
};

// Plays a journal's inputs back, each before the step that took it in.
class JournalPlayer {
public:
    explicit JournalPlayer(Journal journal) : journal_(std::move(journal)) {}

    // Before a step: hands in that step's inputs, at the screen's size.
    void before_step(engine::World& world);
    // Every step the journal holds has run.
    bool finished(const engine::World& world) const;
    const Journal& journal() const { return journal_; }
    // The tap marker's place: the last press, in screen pixels from the
    // bottom-left, and the step it came in.
    std::optional<std::pair<engine::Vec2, std::uint64_t>> last_press() const { return last_press_; }

private:
    Journal journal_;
    std::size_t next_ = 0;
    std::optional<std::pair<engine::Vec2, std::uint64_t>> last_press_;
};

}  // namespace app
