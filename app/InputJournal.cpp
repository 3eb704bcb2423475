/*
 * Turns a run's inputs into lines of text and back, so that a later run can be fed the same
 * presses and focus changes at the same steps. While playing, JournalWriter gathers what a step
 * took in and appends it to the file behind the header. For a replay, parse_journal() rebuilds
 * header and entries, and JournalPlayer feeds them to the world. The step number ties both sides
 * together: the writer works after a step with the world's frame count, the player before it with
 * that count plus one. A line's form must change in its writing and its reading function alike.
 */
#include "app/InputJournal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/Base64.h"
#include "app/ScriptFile.h"
#include "platform/log/NumberText.h"
#include "platform/storage/SettingsStore.h"
#include "progress/Savemanager.h"
#include "scenes/FocusRule.h"
#include "scenes/LevelState.h"

namespace app {
namespace {

using Kind = JournalEntry::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Used in both directions, by name_of() for writing and by read_entry_line() for reading; a word
// changed here makes journals written with the old one unreadable.
constexpr KindName kind_names[] = {{Kind::Down, "down"},
                                   {Kind::Move, "move"},
                                   {Kind::Up, "up"},
                                   {Kind::Back, "back"},
                                   {Kind::Key, "key"},
                                   {Kind::FocusLost, "focus-lost"},
                                   {Kind::FocusGained, "focus-gained"}};

const char* name_of(Kind kind) {
    for (const KindName& k : kind_names)
        if (k.kind == kind) return k.name;
    return "?";
}

// Decides for writing and reading alike whether a pointer number and a position follow the input's
// name.
bool is_pointer(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up;
}

// The whole word must be the number: "12x" fails because reading stops at the x. from_chars also
// refuses a leading plus, and a minus for an unsigned type. `out` may have been changed even when
// the result is false.
template <class T>
bool read_number(const std::string& word, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
    return ec == std::errc() && end == word.data() + word.size();
}

bool read_float(const std::string& word, float& out) {
    // Not every library has from_chars for floats: strtof, but whole words only.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // isfinite refuses what strtof itself accepts: "inf", "nan" and numbers too large for a float,
    // which come back as infinity.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Exact: hex floats ("0x1.8p+3") as written, or decimals.
bool read_double(const std::string& word, double& out) {
    // Without this an empty word would pass as 0: strtod takes in nothing, and `end` would then
    // equal both the start and the end of the word.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Written in hex floating point, a double comes back from read_double() bit for bit, so a resumed
// clock does not drift by a rounding.
std::string exact(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// No "0x" in front, as from_chars in base 16 does not accept a prefix.
std::string hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The header's lines, by their first word.
bool read_header_line(const std::vector<std::string>& w, JournalHeader& h, std::string& what) {
    // The caller passes at least one word and an empty `what`, since the result is simply whether
    // `what` stayed empty. A known key with the wrong number of words matches no branch and ends
    // as "not a header line".
    const std::string& key = w[0];
    if (key == "version" && w.size() == 2) {
        h.version = w[1];
    } else if (key == "seed" && w.size() == 2) {
        if (!read_number(w[1], h.seed)) what = "the seed is not a whole number";
    } else if (key == "size" && w.size() == 3) {
        // The lower bound matters to JournalPlayer::before_step(), which divides by both numbers.
        if (!read_number(w[1], h.width) || !read_number(w[2], h.height) || h.width < 1 || h.height < 1 ||
            h.width > 8192 || h.height > 8192)
            what = "the size is not two numbers from 1 to 8192";
    } else if (key == "start" && w.size() == 7 && w[1] == "scene" && w[3] == "level" && w[5] == "tutorials") {
        int tutorials = 1;
        if (!read_number(w[2], h.scene) || h.scene < 0 || h.scene > 2 || !read_number(w[4], h.level) || h.level < 0 ||
            !read_number(w[6], tutorials) || tutorials < 0 || tutorials > 1)
            what = "the start is not \"start scene 0..2 level N tutorials 0|1\"";
        h.tutorials = tutorials == 1;
    } else if (key == "level-file" && w.size() == 2) {
        // Kept as written: an empty hash goes out as "-" and comes back as "-", not as empty.
        h.level_hash = w[1];
    } else if (key == "asks-consent" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
        h.asks_consent = w[1] == "1";
    } else if (key == "world" && w.size() == 5) {
        h.has_world = read_double(w[1], h.time) && read_double(w[2], h.unscaled_time) && read_number(w[3], h.frames) &&
                      read_double(w[4], h.time_scale);
        if (!h.has_world) what = "the world is not \"world TIME UNSCALED STEPS SCALE\"";
    } else if (key == "random" && w.size() == 3) {
        if (!read_number(w[1], h.random.state, 16) || !read_number(w[2], h.random.increment, 16))
            what = "the random source is not two hex numbers";
    } else if (key == "clock" && (w.size() == 2 || (w.size() == 3 && (w[2] == "runs" || w[2] == "still")))) {
        // With no third word the clock counts as standing still.
        if (!read_number(w[1], h.clock_ticks)) what = "the clock is not a whole number of ticks";
        h.clock_runs = w.size() == 3 && w[2] == "runs";
    } else if (key == "file" && (w.size() == 2 || w.size() == 3)) {
        // An empty file leaves nothing after its name, so a line of two words stands for a file
        // without bytes. The name is checked before anything is stored, which keeps a journal from
        // naming a path of its own choice for a replay to write.
        std::optional<std::string> bytes = from_base64(w.size() == 3 ? w[2] : "");
        if (!is_journal_file_name(w[1]))
            what = "a journal carries only the save and the settings, not " + w[1];
        else if (!bytes)
            what = "the file " + w[1] + " is not in base64";
        else
            h.files.emplace_back(w[1], std::move(*bytes));
    } else {
        what = "this is not a header line";
    }
    return what.empty();
}

bool read_entry_line(const std::vector<std::string>& w, JournalEntry& e, bool& end, bool& kept, std::string& what) {
    // Steps count from 1, so 0 is refused like a word that is no number. "end" and "kept" are
    // marks rather than inputs: they set their flag and leave the entry's kind at its default.
    if (!read_number(w[0], e.step) || e.step == 0) {
        what = "a line starts with the step number (from 1)";
        return false;
    }
    if (w.size() == 2 && (w[1] == "end" || w[1] == "kept")) {
        (w[1] == "end" ? end : kept) = true;
        return true;
    }
    // An unknown word leaves `kind` at its default, Down, so the comparison after the loop is what
    // catches it: for "jump" the name of the kind is still "down", which differs.
    for (const KindName& k : kind_names)
        if (w.size() > 1 && w[1] == k.name) e.kind = k.kind;
    if (w.size() < 2 || std::string(name_of(e.kind)) != w[1]) {
        what = "unknown input " + (w.size() > 1 ? w[1] : std::string("(none)"));
        return false;
    }
    if (is_pointer(e.kind)) {
        // A full line has five words, such as "12 down 0 270 480": step, name, pointer, x and y.
        if (w.size() != 5 || !read_number(w[2], e.pointer) || e.pointer < 0 || !read_float(w[3], e.x) ||
            !read_float(w[4], e.y)) {
            what = "a pointer input is \"STEP " + w[1] + " POINTER X Y\"";
            return false;
        }
    } else if (w.size() != 2) {
        what = "\"" + w[1] + "\" takes nothing after it";
        return false;
    }
    return true;
}

// Declared ahead because header_text() uses them; their bodies follow in the reopened unnamed
// namespace, which is the same one within this source file.
std::string files_text(const JournalHeader& h);
std::string world_text(const JournalHeader& h);

}  // namespace

// The names come from the classes that own the files, so a renamed save or settings file is
// followed here. The array is built on the first call and lives until the program ends, so the
// reference stays valid.
const std::array<std::string, 2>& journal_file_names() {
    static const std::array<std::string, 2> names{std::string(game::Savemanager::file_name),
                                                  std::string(engine::SettingsStore::file_name)};
    return names;
}

bool is_journal_file_name(const std::string& name) {
    const auto& names = journal_file_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The last entry has the highest step because parse_journal() refuses inputs that go back. Without
// an end, "30 kept" and a last input at step 42 give 42; with neither marks nor inputs the result
// is 0.
std::uint64_t Journal::last_step() const {
    if (end_step) return *end_step;
    return std::max(kept_step, entries.empty() ? 0 : entries.back().step);
}

// The counterpart of read_header_line(). The version must be a single word: empty or with a space
// in it, its line would not be read back.
std::string header_text(const JournalHeader& h) {
    return std::string(journal_magic) + "\nversion " + h.version + "\nseed " + std::to_string(h.seed) + "\nsize " +
           std::to_string(h.width) + " " + std::to_string(h.height) + "\nstart scene " + std::to_string(h.scene) +
           " level " + std::to_string(h.level) + " tutorials " + (h.tutorials ? "1" : "0") + "\nlevel-file " +
           (h.level_hash.empty() ? "-" : h.level_hash) + "\nasks-consent " + (h.asks_consent ? "1" : "0") + "\nclock " +
           std::to_string(h.clock_ticks) + (h.clock_runs ? " runs" : " still") + "\n" + world_text(h) + files_text(h);
}

namespace {

// Both lines are written together or not at all; a journal that starts with the run itself has
// neither.
std::string world_text(const JournalHeader& h) {
    if (!h.has_world) return {};
    return "world " + exact(h.time) + " " + exact(h.unscaled_time) + " " + std::to_string(h.frames) + " " +
           exact(h.time_scale) + "\nrandom " + hex(h.random.state) + " " + hex(h.random.increment) + "\n";
}

// Base64 keeps a file's line breaks and other bytes within one line and one word.
std::string files_text(const JournalHeader& h) {
    std::string text;
    for (const auto& [name, bytes] : h.files) text += "file " + name + " " + to_base64(bytes) + "\n";
    return text;
}

}  // namespace

std::string entry_text(const JournalEntry& e) {
    std::string line = std::to_string(e.step) + " " + name_of(e.kind);
    if (is_pointer(e.kind))
        line += " " + std::to_string(e.pointer) + " " + engine::number_text(e.x) + " " + engine::number_text(e.y);
    return line + "\n";
}

bool parse_journal(const std::string& text, const std::string& source, Journal& journal, std::string& error) {
    // Clears what an earlier use left behind. After a failure the journal holds whatever was read
    // up to the bad line, so the result must be checked before it is used.
    journal = Journal{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    ++number;
    if (!std::getline(in, line) || line != journal_magic)
        return fail("not a journal of play (its first line is not \"" + std::string(journal_magic) + "\")");
    std::uint64_t previous = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> w = words_of(line);
        // Blank lines and comments are skipped but still counted, so the line number in an error
        // matches the file.
        if (w.empty() || w[0][0] == '#') continue;
        std::string what;
        // The first character decides: a digit starts an input line, anything else a header line.
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(w[0][0]))) {
            // After the first input the header reader is not called, so `what` stays empty and the
            // message about the order is chosen.
            if (!journal.entries.empty() || !read_header_line(w, journal.header, what))
                return fail(what.empty() ? "a header line after the inputs" : what);
            continue;
        }
        if (journal.end_step) return fail("an input after the end");
        JournalEntry e;
        bool end = false, kept = false;
        if (!read_entry_line(w, e, end, kept, what)) return fail(what);
        // A focus change is taken in before the next step, so its line may
        // come before the "kept" of the step in which it came.
        if (e.step < previous && !(kept && e.step + 1 == previous))
            return fail("the steps go back (" + std::to_string(e.step) + " after " + std::to_string(previous) + ")");
        // A "kept" line does not move the mark: after "31 focus-lost" and "30 kept" the mark is
        // still 31, so an input of step 30 is refused.
        if (!kept) previous = e.step;
        if (end)
            journal.end_step = e.step;
        else if (kept)
            journal.kept_step = std::max(journal.kept_step, e.step);
        else
            journal.entries.push_back(e);
    }
    // The version is the one header line that must be there; the others fall back to the defaults
    // in JournalHeader.
    if (journal.header.version.empty()) return fail("the journal says no version");
    return true;
}

bool load_journal(const std::filesystem::path& file, Journal& journal, std::string& error) {
    std::string text;
    if (!read_script_file(file, max_journal_bytes, text, error)) return false;
    return parse_journal(text, file.string(), journal, error);
}

// The reason for a failed read is dropped; the caller sees just the empty result, which
// header_text() writes as "-".
std::string level_file_hash(const std::filesystem::path& file) {
    std::string text, error;
    if (!read_script_file(file, max_journal_bytes, text, error)) return {};
    return game::fingerprint(text);
}

// --- Writing

bool JournalWriter::open(const std::filesystem::path& file, const JournalHeader& header, std::string& error) {
    // Replaces an existing file. Binary mode keeps line ends as a plain "\n" on every platform,
    // which the exact comparison of the first line relies on.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "Cannot write the journal " + file.string();
        return false;
    }
    out_ << header_text(header);
    out_.flush();
    return true;
}

// Call it after the step and before the next, while the frame count and the taken input both
// belong to the step just run. Back and key come after the pointers, so a replay hands them in
// that order.
std::vector<JournalEntry> entries_of_step(engine::World& world, int screen_height) {
    std::vector<JournalEntry> entries;
    const std::uint64_t step = world.time().frame_count();
    const engine::TakenInput& taken = world.input().taken();
    for (const engine::PointerEvent& p : taken.pointers) {
        const Kind kind = p.kind == engine::PointerEvent::Kind::Down   ? Kind::Down
                          : p.kind == engine::PointerEvent::Kind::Move ? Kind::Move
                                                                       : Kind::Up;
        // The world measures y from the bottom, the journal from the top: on a screen 960 high,
        // 700 is written as 260.
        entries.push_back({step, kind, p.id, p.x, static_cast<float>(screen_height) - p.y});
    }
    if (taken.back) entries.push_back({step, Kind::Back});
    if (taken.key) entries.push_back({step, Kind::Key});
    return entries;
}

void JournalWriter::after_step(engine::World& world, int screen_height) {
    if (!is_open()) return;
    step_ = world.time().frame_count();
    for (const JournalEntry& e : entries_of_step(world, screen_height)) held_ += entry_text(e);
    // With the last write at step 30, the next one comes at step 45.
    if (step_ >= last_flush_step_ + flush_steps) flush();
}

void JournalWriter::focus(engine::World& world, bool focused) {
    if (!is_open()) return;
    // The change arrives between steps, so it is numbered for the coming one. It is written out at
    // once, because a program that has lost the focus may get no further step.
    held_ += entry_text({world.time().frame_count() + 1, focused ? Kind::FocusGained : Kind::FocusLost});
    flush();
}

void JournalWriter::flush() {
    if (!is_open()) return;
    out_ << held_;
    out_.flush();
    held_.clear();
    // The count of steps starts afresh here, whoever called: a focus change after step 37 puts the
    // next regular write at step 52.
    last_flush_step_ = step_;
}

// The end line carries the last step run, so a replay also plays the quiet steps after the last
// input. Once the file is closed, further calls on the writer do nothing until it is opened again.
void JournalWriter::finish(engine::World& world) {
    if (!is_open()) return;
    held_ += std::to_string(world.time().frame_count()) + " end\n";
    flush();
    out_.close();
}

// --- Playing back

void JournalPlayer::before_step(engine::World& world) {
    const std::uint64_t step = world.time().frame_count() + 1;
    const JournalHeader& h = journal_.header;
    // Positions were taken on the header's screen; another screen gets the same place on it.
    const float sx = static_cast<float>(world.screen_width()) / static_cast<float>(h.width);
    const float sy = static_cast<float>(world.screen_height()) / static_cast<float>(h.height);
    engine::Input& input = world.input();
    // `next_` only moves forward, so an entry is handed in once. The test is "up to this step"
    // rather than "equal", so that an entry whose step has already passed cannot block those
    // behind it.
    for (; next_ < journal_.entries.size() && journal_.entries[next_].step <= step; ++next_) {
        const JournalEntry& e = journal_.entries[next_];
        // Scales and turns y back to count from the bottom: (270, 240) from a 540 by 960 journal
        // becomes (540, 1920 - 480 = 1440) on a 1080 by 1920 screen.
        const engine::Vec2 at{e.x * sx, static_cast<float>(world.screen_height()) - e.y * sy};
        switch (e.kind) {
            case Kind::Down:
                input.press(e.pointer, at);
                last_press_ = {{at, step}};
                break;
            case Kind::Move:
                input.move(e.pointer, at);
                break;
            case Kind::Up:
                input.release(e.pointer, at);
                break;
            case Kind::Back:
                input.press_back();
                break;
            case Kind::Key:
                input.press_key();
                break;
            case Kind::FocusLost:
            case Kind::FocusGained:
                // Focus does not pass through the input object; the game's rule is applied
                // directly, in its place among the entries and before the step runs.
                game::focus_changed(world, e.kind == Kind::FocusGained);
                break;
        }
    }
}

// A journal whose last step is 0 is finished before any step has run.
bool JournalPlayer::finished(const engine::World& world) const {
    return world.time().frame_count() >= journal_.last_step();
}

}  // namespace app
