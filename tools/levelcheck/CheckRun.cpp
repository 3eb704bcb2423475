/*
 * Checks level files in parallel, from the command line to the exit status. run_command parses the
 * arguments, loads the content and the levels, and has check_all fork a process for each level. A
 * child writes its verdict to a file in a shared work folder, and the parent reads the files back
 * in level order after waiting for the children. The rules of the set, the table page and the
 * totals are then worked out in the parent. The order of lines in a verdict file is a contract
 * between check_in_child, which writes it, and check_all, which reads it.
 */
#include "tools/levelcheck/CheckRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "levels/LevelFile.h"
#include "levels/TutorialPanels.h"
#include "platform/log/Log.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelRun.h"
#include "tools/levelcheck/LevelTable.h"
#include "tools/levelcheck/SetRules.h"
#include "tools/levelcheck/WinningJournal.h"

namespace levelcheck {

namespace {

constexpr const char* usage =
    "usage: levelcheck [--assets DIR] [--jobs N] [--budget N] [--rules] [--lost-cause-proof] [--markdown] "
    "[--doc PAGE | --check-doc PAGE] [--journals DIR] (--all | FILE...)\n";

struct Command {
    std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";
    std::vector<std::filesystem::path> files;
    bool all = false;
    int jobs = 4;
    // Taken from CheckOptions, so that the command and a direct call of check_level share one
    // default.
    std::uint64_t budget = CheckOptions{}.budget;
    bool markdown = false;
    bool rules = false;  // a level that is not forgiving, or breaks a rule of the set, fails
    // No winnable position may be called lost by the lost-cause rule, and
    // the rule must end at least one line of the levels checked.
    bool lost_cause_proof = false;
    // Holds the page for both --doc and --check-doc; check_doc tells whether it is written or
    // compared.
    std::filesystem::path doc;
    bool check_doc = false;
    std::filesystem::path journals;  // where the winning lines go as journals of play
};

// Takes a number only if it uses up the whole text: "12x" stops after 2 of 3 characters and is
// refused, as are "0" and "-1". stoll throws for text without a number and for one out of range,
// and both end as nullopt.
std::optional<long long> whole_number(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long n = std::stoll(text, &used);
        if (used == text.size() && n > 0) return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Gives nullopt with the reason in error at the first argument it cannot use. The checks of
// options against each other wait until the loop is done, so options may come in any order.
std::optional<Command> parse(const std::vector<std::string>& args, std::string& error) {
    Command c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an option or a file. The
        // next argument is taken whatever it looks like, even another option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // Leaves the error set by value() alone when the value is absent, and sets its own when
        // the text is no usable number.
        auto number = [&]() -> std::optional<long long> {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = whole_number(*v);
            if (!n) error = a + " needs a whole number above 0, not \"" + *v + "\"";
            return n;
        };
        if (a == "--all") {
            c.all = true;
        } else if (a == "--markdown") {
            c.markdown = true;
        } else if (a == "--rules") {
            c.rules = true;
        } else if (a == "--lost-cause-proof") {
            c.lost_cause_proof = true;
        } else if (a == "--assets" || a == "--doc" || a == "--check-doc" || a == "--journals") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--assets")
                c.assets = *v;
            else if (a == "--journals")
                c.journals = *v;
            else
                c.doc = *v;
            if (a == "--check-doc") c.check_doc = true;
        } else if (a == "--jobs" || a == "--budget") {
            auto n = number();
            if (!n) return std::nullopt;
            // The cap of 64 comes before the cast, so a huge number cannot overflow the int.
            if (a == "--jobs")
                c.jobs = static_cast<int>(std::min(*n, 64LL));
            else
                c.budget = static_cast<std::uint64_t>(*n);
        } else if (a.rfind("--", 0) == 0) {
            // Reached after the known options have been tried, so a file whose name begins with
            // two dashes has to be given with a folder, as in ./--name.
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            c.files.emplace_back(a);
        }
    }
    // True when both sides agree: --all together with files, or neither of them.
    if (c.all == !c.files.empty()) {
        error = c.all ? "give --all or files, not both" : "nothing to check";
        return std::nullopt;
    }
    if (!c.doc.empty() && !c.all) {
        error = "the level table is written from --all";
        return std::nullopt;
    }
    if (!c.journals.empty() && !c.all) {
        error = "the journals are written from --all (a journal names the game's level by its number)";
        return std::nullopt;
    }
    return c;
}

// The level files named, each checked on its own as level 1, 2, ... of the
// command line, against the game's music lists and tutorial panels.
std::vector<game::LevelSpec> load_files(const Command& c, const game::GameContent& content,
                                        std::vector<std::string>& errors) {
    std::vector<game::LevelSpec> levels;
    int number = 0;
    for (const auto& file : c.files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors.push_back(file.string() + ": cannot be read");
            continue;
        }
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The number goes up only for a file that could be opened. An unreadable one takes no
        // number, but its error stops the run before any check.
        if (auto level = game::parse_level(text, file.string(), ++number, content.music, errors))
            levels.push_back(*level);
    }
    game::check_tutorial_names(levels, content.tutorials, errors);
    return levels;
}

// Rounds to the given decimals: 33.26 with one decimal gives "33.3". Text beyond 31 characters is
// cut off.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The result must stay on one line, because check_all reads it back with a single getline. A
// problem replaces the rest of the report.
std::string report_line(const LevelVerdict& v) {
    std::string out = v.file + ": level " + std::to_string(v.number) + ": ";
    if (!v.problem.empty()) return out + "FAILS: " + v.problem;
    out += "3 stars in " + std::to_string(v.solution.length) + " throws (" + lanes_of(v.solution) + "), " +
           fixed(v.seconds, 1) + " s of play";
    // The slack is infinite when nothing drifts, and is then left out.
    if (std::isfinite(v.slack)) out += ", slack " + fixed(v.slack, 1) + " s";
    // The search for any line does not count winning first moves, so the count is given for the
    // shortest line only.
    if (v.any_line)
        out += "; found by the search for any winning line";
    else
        out += "; " + std::to_string(v.winning_first_moves) + " winning first move" +
               (v.winning_first_moves == 1 ? "" : "s");
    if (!v.unforgiving.empty())
        out += "; " + v.unforgiving;
    else if (v.mistakes_allowed > 0)
        out += "; forgives " + std::to_string(v.mistakes_allowed) + " wrong throw" +
               (v.mistakes_allowed == 1 ? "" : "s") + " (" + std::to_string(v.wrong_positions) +
               " positions after one)";
    if (v.lost_causes_proven)
        out += "; lost causes: " + std::to_string(v.lost_causes) + " with no win left" +
               (v.lost_causes_unsettled ? ", " + std::to_string(v.lost_causes_unsettled) + " beyond the budget" : "");
    // Adds up the positions of the main search, the forgiveness check and the lost-cause proof.
    const std::uint64_t positions = v.positions + v.forgiveness_positions + v.lost_cause_positions;
    out += "; difficulty " + fixed(v.difficulty, 1) + " [" + std::to_string(positions) + " positions, " +
           fixed(v.check_seconds, 1) + " s]";
    return out;
}

// The level's winning line as a journal the game replays: DIR/level-NN.journal.
void write_journal(const game::GameContent& content, const game::LevelSpec& level, int number, LevelVerdict& v,
                   const std::filesystem::path& folder, const std::filesystem::path& data_folder) {
    std::string error;
    const std::string text = winning_journal(content, level, number, v.solution, data_folder, error);
    char name[32];
    // Pads to two digits: level 7 goes to level-07.journal.
    std::snprintf(name, sizeof name, "level-%02d.journal", number);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    if (text.empty() || !(out << text)) {
        // An earlier problem is kept, as it says more about the level than the journal does.
        if (v.problem.empty())
            v.problem = "its journal could not be written to " + (folder / name).string() + ": " +
                        (error.empty() ? "cannot write there" : error);
    }
}

// A level checked in a process of its own (the game's statics are per
// process), its verdict handed back as the report line and table row.
struct Checked {
    // Starts as false, so a level whose child left no verdict counts as failing.
    bool passed = false;
    std::string line;
    std::string row;
    LevelMeasure measure;
    int lost_causes = 0;
};

// The name depends only on the folder and the index, so child and parent arrive at the same file
// without passing anything between them.
std::string result_file(const std::filesystem::path& folder, std::size_t i) {
    return (folder / ("verdict-" + std::to_string(i) + ".txt")).string();
}

// Runs in the forked child. Changes made to memory here are lost to the parent; the verdict file
// is what it gets.
void check_in_child(const game::GameContent& content, const std::vector<game::LevelSpec>& levels, std::size_t i,
                    const Command& c, const std::filesystem::path& work) {
    CheckOptions options;
    options.budget = c.budget;
    options.lost_cause_proof = c.lost_cause_proof;
    // A data folder for each level keeps checks that run side by side out of each other's files.
    options.data_folder = work / ("level-" + std::to_string(i));
    std::filesystem::create_directories(options.data_folder);
    LevelVerdict v = check_level(content, levels[i], options);
    // Must come before the report and the verdict are written, so that an unforgiving level is
    // marked as failing in both.
    if (c.rules && v.problem.empty()) v.problem = v.unforgiving;
    if (!c.journals.empty() && v.three_stars)
        write_journal(content, levels[i], static_cast<int>(i) + 1, v, c.journals, options.data_folder);
    // The table is built for the levels up to this one, with blank verdicts before it, and its
    // last row is then cut out.
    std::vector<LevelVerdict> one(i + 1);
    one[i] = v;
    const std::vector<game::LevelSpec> upto(levels.begin(), levels.begin() + static_cast<long>(i) + 1);
    std::string table = level_table(upto, one);
    // The search starts before the closing newline, and the + 1 drops the newline it finds. From
    // "| a |\n| b |\n" it keeps "| b |\n".
    const std::string row = table.substr(table.rfind("\n| ", table.size() - 2) + 1);
    std::ofstream out(result_file(work, i), std::ios::trunc);
    // Four lines: verdict, report, table row, numbers. The row brings its own newline, which is
    // why none is written after it.
    out << (v.problem.empty() ? "pass" : "fail") << "\n"
        << report_line(v) << "\n"
        << row << v.seconds << " " << v.difficulty << " " << v.lost_causes << "\n";
}

// Keeps up to c.jobs children running and starts another when one ends. Results come back in the
// order of the levels, whatever order the children finish in.
std::vector<Checked> check_all(const game::GameContent& content, const std::vector<game::LevelSpec>& levels,
                               const Command& c, const std::filesystem::path& work) {
    std::size_t next = 0, running = 0;
    while (next < levels.size() || running > 0) {
        while (next < levels.size() && running < static_cast<std::size_t>(c.jobs)) {
            // fork copies the stdio buffers, so they are emptied first; otherwise a child would
            // hold output the parent had yet to print.
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0) {
                int code = 0;
                // An exception must not leave this block: the child would unwind into the parent's
                // code. The _exit below likewise ends it without running the parent's exit
                // handlers.
                try {
                    check_in_child(content, levels, next, c, work);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "levelcheck: %s: %s\n", levels[next].file.c_str(), e.what());
                    code = 1;
                }
                ::_exit(code);
            }
            if (child < 0) {
                std::fprintf(stderr, "levelcheck: cannot start a check\n");
                // Leaves the inner loop only. The wait below frees a place and the start is tried
                // again; with no child running, wait fails and the outer loop ends too.
                break;
            }
            ++next;
            ++running;
        }
        int status = 0;
        // The child's status is not looked at, as the verdict file tells how the check went. A
        // wait cut short by a signal is repeated; another error, such as having no children, ends
        // the loop.
        if (::wait(&status) > 0)
            --running;
        else if (errno != EINTR)
            break;
    }
    std::vector<Checked> out;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::ifstream in(result_file(work, i));
        Checked r;
        std::string verdict;
        std::getline(in, verdict);
        std::getline(in, r.line);
        std::getline(in, r.row);
        in >> r.measure.seconds >> r.measure.difficulty >> r.lost_causes;
        r.passed = verdict == "pass";
        // An empty line means no verdict was written, as when the child crashed or was never
        // started.
        if (r.line.empty())
            r.line =
                levels[i].file + ": level " + std::to_string(levels[i].number) + ": FAILS: the check did not finish";
        out.push_back(r);
    }
    return out;
}

// The set's play in minutes and each group's difficulty, from easiest to
// hardest, and its seconds.
std::string set_totals(const std::vector<Checked>& checked) {
    double total = 0;
    std::string groups;
    // The last group may be short: with a group_size of 10, 25 levels end in "levels 21-25".
    for (std::size_t start = 0; start < checked.size(); start += group_size) {
        // least starts above any expected difficulty, so that the first level of the group
        // replaces it.
        double least = 1e9, most = 0, seconds = 0;
        for (std::size_t i = start; i < checked.size() && i < start + group_size; ++i) {
            least = std::min(least, checked[i].measure.difficulty);
            most = std::max(most, checked[i].measure.difficulty);
            seconds += checked[i].measure.seconds;
        }
        total += seconds;
        groups += "  levels " + std::to_string(start + 1) + "-" +
                  std::to_string(std::min(checked.size(), start + group_size)) + ": " + fixed(seconds, 1) +
                  " s, difficulty " + fixed(least, 1) + " to " + fixed(most, 1) + "\n";
    }
    return "play of the lines found: " + fixed(total / 60, 1) + " minutes\n" + groups;
}

// The rules of the whole set: a level breaking one fails, its line says why.
void apply_set_rules(const std::vector<game::LevelSpec>& levels, bool enforce, std::vector<Checked>& checked) {
    std::vector<LevelMeasure> measures;
    for (const auto& c : checked) measures.push_back(c.measure);
    const auto problems = set_problems(levels, measures);
    for (std::size_t i = 0; i < checked.size() && i < problems.size(); ++i) {
        if (problems[i].empty()) continue;
        // Without enforce the breach is only added to the line and the level keeps its verdict.
        if (enforce) checked[i].passed = false;
        checked[i].line += std::string(enforce ? " -- FAILS" : " -- breaks") + " the set's rules: " + problems[i];
    }
}

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes or compares the level table of the page; false on a mismatch or
// a page that cannot be used.
bool handle_doc(const Command& c, const std::string& table) {
    const std::string page = read_text(c.doc);
    const std::string updated = page_with_table(page, table);
    if (updated.empty()) {
        std::fprintf(stderr, "levelcheck: %s has no level-table markers\n", c.doc.string().c_str());
        return false;
    }
    if (c.check_doc) {
        // The whole page is compared, so one differing character in the table is a mismatch.
        if (updated == page) return true;
        std::fprintf(stderr, "levelcheck: the level table in %s is not the levels' own; write it with --doc %s\n",
                     c.doc.string().c_str(), c.doc.string().c_str());
        return false;
    }
    std::ofstream out(c.doc, std::ios::binary | std::ios::trunc);
    out << updated;
    return static_cast<bool>(out);
}

// A proof where the rule never ended a line proves nothing.
bool lost_causes_met(const Command& c, const std::vector<Checked>& checked) {
    if (!c.lost_cause_proof) return true;
    int met = 0;
    for (const auto& level : checked) met += level.lost_causes;
    std::printf("lost causes with no win left: %d\n", met);
    if (met == 0) std::fprintf(stderr, "levelcheck: the lost-cause rule ended no line of these levels\n");
    return met > 0;
}

}  // namespace

// Returns 2 for a command line it cannot use, 1 for a load error, a failing level, a page problem
// or an unmet proof, and 0 otherwise.
int run_command(const std::vector<std::string>& args) {
    std::string error;
    const auto command = parse(args, error);
    if (!command) {
        std::fprintf(stderr, "levelcheck: %s\n%s", error.c_str(), usage);
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    engine::Log log;
    log.set_echo(false);
    game::Assets assets;
    assets.load(command->assets, log);
    std::vector<std::string> errors;
    game::GameContent content;
    std::vector<game::LevelSpec> levels;
    // The base content comes first because load_files needs its music lists and tutorials. If it
    // fails, levels stays empty and the run ends below.
    if (load_base_content(command->assets, assets, content, errors))
        levels = command->all ? game::load_levels(command->assets, errors) : load_files(*command, content, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty() || levels.empty()) return 1;

    // The process id in the name keeps two runs at the same time apart.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    const auto checked = check_all(content, levels, *command, work);
    // By now check_all has read the verdicts into memory, so the folder is no longer needed.
    std::filesystem::remove_all(work);

    auto checked_set = checked;
    // These rules concern the game's whole set, so they are left out for files named one by one.
    if (command->all) apply_set_rules(levels, command->rules, checked_set);
    int failed = 0;
    std::string table;
    for (const auto& c : checked_set) {
        std::printf("%s\n", c.line.c_str());
        failed += !c.passed;
        table += c.row + "\n";
    }
    // With no levels the table is just its header, to which the rows from the children are added.
    const std::string header = level_table({}, {});
    if (command->markdown) std::printf("\n%s%s", header.c_str(), table.c_str());
    // The page is handled even when levels have failed, so --doc also writes a table with failing
    // levels in it.
    const bool doc_ok = command->doc.empty() || handle_doc(*command, header + table);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (command->all) std::printf("%s", set_totals(checked_set).c_str());
    // Won means not failed here: with --rules, a level won with 3 stars that breaks a rule counts
    // as failing.
    std::printf("%zu levels: %zu won with 3 stars, %d failing; %.1f s\n", levels.size(), levels.size() - failed, failed,
                took);
    // The proof is asked last, so its count is printed only when the levels and the page have
    // passed.
    return failed == 0 && doc_ok && lost_causes_met(*command, checked) ? 0 : 1;
}

}  // namespace levelcheck
