/*
 * Judges one level by playing it in the real game. check_level searches for a 3-star line, plays
 * that line again in a fresh run, then tries wrong throws along it and, when asked, runs the
 * lost-cause proof. Findings gather in one LevelVerdict, and once its `problem` is filled the
 * later stages are skipped. Each stage builds its own LevelRun, which must be gone before the next
 * is built.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <chrono>
#include <cmath>
#include <set>

#include "tools/levelcheck/LevelRun.h"
#include "tools/levelcheck/ThrowSearch.h"

namespace levelcheck {

// One turn of the hand for each target and one spare: 12 targets with 3 bottles give 12 * 3 + 3 =
// 39, unless Line::most is smaller. A level with no bottle count is treated as having one.
int most_throws(const game::LevelSpec& level) {
    const int bottles = std::max(1, level.NoOfShootableBottles);
    return std::min(Line::most, static_cast<int>(level.targets.size()) * bottles + bottles);
}

namespace {

// "4 s3 ss5": a throw up lane 4; one switch press, then lane 3; two, then 5.
std::string lanes_text(const Line& line) {
    std::string out;
    for (int i = 0; i < line.length; ++i)
        out +=
            (i ? " " : "") + std::string(static_cast<std::size_t>(line[i].presses), 's') + std::to_string(line[i].lane);
    return out;
}

void count_first_moves(ThrowSearch& search, LevelVerdict& v) {
    // Different moves can lead to the same position and so share a digest; the set counts
    // positions, not moves.
    std::set<std::uint64_t> winning;
    for (const Move first : search.moves_to_try()) {
        std::uint64_t digest = 0;
        if (search.starts_line(first, v.solution.length, digest)) winning.insert(digest);
    }
    v.winning_first_moves = static_cast<int>(winning.size());
}

void explain_failure(LevelRun& run, const CheckOptions& options, int most, LevelVerdict& v) {
    // Looks for a win with any stars on the run the failed search used, so that run must still
    // stand at the level's start.
    ThrowSearch any_win(run, 1, options.budget);
    const ThrowSearch::Result win = any_win.shortest_line(most);
    if (win.found) {
        v.best_line = win.solution;
        v.best_stars = win.stars;
    }
    v.problem = "cannot be won with 3 stars";
    if (v.gave_up) v.problem += " within " + std::to_string(options.budget) + " throws of searching";
    v.problem += v.best_stars ? "; best " + std::to_string(v.best_stars) + " stars in " +
                                    std::to_string(v.best_line.length) + " throws: " + lanes_text(v.best_line)
                              : "; it cannot be won at all";
    if (v.near.line.length > 0)
        v.problem += "; shortest near-miss: " + lanes_text(v.near.line) + " (" + v.near.ending.data() + ", " +
                     std::to_string(v.near.hits_needed) + " hits short)";
}

// Searches the level from its start. The game's statics belong to one
// scene at a time, so this run ends before any other begins.
void search_level(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                  LevelVerdict& v) {
    LevelRun run(base, level, options.data_folder);
    v.open_lanes = static_cast<int>(run.open_lanes().size());
    if (!run.ready()) {
        v.problem = "the level never opened for throwing";
        return;
    }
    const int most = most_throws(level);
    // Taking the smaller budget keeps a low --budget in force for this first search too.
    ThrowSearch search(run, 3, std::min(options.budget, options.shortest_budget));
    ThrowSearch::Result r = search.shortest_line(most);
    if (r.gave_up) {
        // Giving up proves nothing either way, so the full budget now goes to whichever 3-star
        // line turns up first. The solution may then be longer than the shortest, which is why
        // any_line later rules out counting first moves.
        ThrowSearch any(run, 3, options.budget);
        r = any.any_line(most);
        v.any_line = true;
    }
    v.positions = r.positions;
    v.stuck = r.stuck;
    v.stuck_line = r.stuck_line;
    v.gave_up = r.gave_up;
    v.near = r.near;
    v.three_stars = r.found;
    v.solution = r.solution;
    if (!r.found) {
        explain_failure(run, options, most, v);
    } else if (options.first_moves && !v.any_line) {
        count_first_moves(search, v);
    }
}

}  // namespace

std::string lanes_of(const Line& line) {
    return lanes_text(line);
}

// At each throw, the moves that would have hit a target and made progress
// are counted before the line's own move is played.
bool replay_line(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                 LevelVerdict& v) {
    LevelRun run(base, level, options.data_folder);
    if (!run.ready()) return false;
    ThrowSearch steps(run, 3, options.budget);
    for (int i = 0; i < v.solution.length; ++i) {
        // The call counts the choices and then plays the move, so it must be made once a move, in
        // the line's order.
        const auto choice = steps.choice_before(v.solution[i]);
        v.hit_lanes.push_back(choice.hits);
        v.progress.push_back(choice.progress);
    }
    v.seconds = run.seconds();
    v.slack = run.slack();
    return run.standing() == Standing::Won && run.stars() == 3;
}

int mistakes_allowed(game::Hearts hearts) {
    switch (hearts) {
        case game::Hearts::No_hearts:
            return 1;
        case game::Hearts::two_hearts:
            return 2;
        case game::Hearts::cant_use_hearts:
            return 0;
    }
    return 0;
}

bool check_forgiveness(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                       LevelVerdict& v) {
    v.mistakes_allowed = mistakes_allowed(level.heart);
    v.forgiving = true;
    if (v.mistakes_allowed == 0) return true;
    LevelRun run(base, level, options.data_folder);
    if (!run.ready()) return false;
    ThrowSearch search(run, 1, options.forgiveness_budget);
    const int most = most_throws(level);
    // The lambda's result both records the answer and steers the walk: the first position that
    // does not forgive ends it.
    along_line(run, v.solution,
               [&](const Line& played) { return v.forgiving = search.forgives(v.mistakes_allowed, most, played); });
    const ThrowSearch::Unforgiving u = search.unforgiving();
    v.wrong_positions = u.wrong_positions;
    v.forgiveness_positions = u.positions;
    // A dead end that was found outranks a spent budget. Running out still counts as not
    // forgiving, because no win was shown.
    if (u.found) {
        v.unforgiving = "not forgiving: after " + lanes_text(u.line) + ", " + u.why;
        v.forgiving = false;
    } else if (u.gave_up) {
        v.unforgiving = "forgiveness not proven within " + std::to_string(options.forgiveness_budget) + " throws";
        v.forgiving = false;
    }
    return v.forgiving;
}

// A throw that could hit nothing adds no bits, and a progress of 0 is taken as 1 to avoid dividing
// by zero. Hit lanes {4, 3}, progress {1, 3} and 10 s of slack give 2 + 0 bits, 0.5 for two throws
// and (20 - 10) / 5 = 2, so 4.5.
double difficulty_of(const std::vector<int>& hit_lanes, const std::vector<int>& progress, double slack) {
    double bits = 0;
    for (std::size_t i = 0; i < hit_lanes.size() && i < progress.size(); ++i)
        if (hit_lanes[i] > 0) bits += std::log2(static_cast<double>(hit_lanes[i]) / std::max(1, progress[i]));
    double d = bits + 0.25 * static_cast<double>(progress.size());
    if (std::isfinite(slack) && slack < 20) d += (20 - slack) / 5;
    return d;
}

LevelVerdict check_level(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    LevelVerdict v;
    v.file = level.file;
    v.number = level.number;
    search_level(base, level, options, v);
    if (v.three_stars) {
        // A line that fails to win again sets `problem`, which skips forgiveness and the proof. An
        // unforgiving level leaves `problem` empty and is described in `unforgiving` instead.
        if (!replay_line(base, level, options, v))
            v.problem = "the line " + lanes_text(v.solution) + " did not win again";
        v.difficulty = difficulty_of(v.hit_lanes, v.progress, v.slack);
        if (v.problem.empty()) check_forgiveness(base, level, options, v);
        if (v.problem.empty() && options.lost_cause_proof && !prove_lost_causes(base, level, options, v))
            v.problem = v.lost_cause_fault;
    }
    if (v.stuck && v.problem.empty()) v.problem = "the game never came to rest after " + lanes_text(v.stuck_line);
    v.check_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return v;
}

}  // namespace levelcheck
