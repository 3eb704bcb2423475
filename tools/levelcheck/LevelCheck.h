#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelSpec.h"
#include "scenes/GameContent.h"
#include "tools/levelcheck/LevelRun.h"
#include "tools/levelcheck/SearchBoard.h"

namespace levelcheck {

// What the checker found out about one level, all of it played in the
// real game.
struct LevelVerdict {
    std::string file;
    int number = 0;
    bool three_stars = false;  // the level can be won with 3 stars
    Line solution;             // the shortest such line (or the one found)
    bool any_line = false;     // found by the search for any winning line, not the shortest
    double seconds = 0;        // game time that line takes
    double slack = 0;          // seconds the drift had to spare on it (infinite: no drift)
    int open_lanes = 0;
    int winning_first_moves = 0;  // distinct positions after a first move that begin a shortest line
    std::vector<int> hit_lanes;   // per throw of the line: moves there whose throw would hit a target
    std::vector<int> progress;    // and those of them that make progress
    double difficulty = 0;
    int best_stars = 0;  // without 3 stars: the most a win gives (0: no win)
    Line best_line;
    NearMiss near;  // without 3 stars: the line that came nearest
    bool stuck = false;
    Line stuck_line;
    bool gave_up = false;
    // Forgiveness: the wrong throws in a row the level allows (1 where
    // mismatches are free, 2 with two hearts, 0 where a mismatch loses),
    // and whether from every point of the line a win still followed them.
    int mistakes_allowed = 0;
    bool forgiving = true;
    int wrong_positions = 0;  // distinct positions after wrong throws checked
    std::uint64_t forgiveness_positions = 0;
    std::string unforgiving;  // after which throws no win followed (empty: forgiving)
    // The lost-cause proof, when asked for: the positions after a wrong
    // throw where the rule ended the level and no win followed with the
    // rule off, those the confirming search could not settle, and what went
    // wrong (empty: the rule called no winnable position lost).
    bool lost_causes_proven = false;
    int lost_causes = 0;
    int lost_causes_unsettled = 0;
    std::uint64_t lost_cause_positions = 0;
    std::string lost_cause_fault;
    std::string problem;  // empty when the level passes
    std::uint64_t positions = 0;
    double check_seconds = 0;  // how long the check took
};

struct CheckOptions {
    std::uint64_t budget = 400000;  // throws one search may try
    // Throws the shortest-line search may try before the search for any
    // winning line takes over (long levels grow too many lines).
    std::uint64_t shortest_budget = 1000;
    std::uint64_t forgiveness_budget = 20000;  // throws the forgiveness check may try
    bool first_moves = true;                   // count the winning first moves
    // The lost-cause proof: off unless asked for; throws its searches for a
    // win after the wrong throws may try, and each search that confirms a
    // position lost.
    bool lost_cause_proof = false;
    std::uint64_t lost_cause_budget = 20000;
    std::uint64_t confirm_budget = 3000;
    std::filesystem::path data_folder;  // where the game's save file goes
};

// The moves of a line, "4 s4 3" (an s for each switch press).
std::string lanes_of(const Line& line);

// Plays `v.solution` again in a fresh game, the confirmation of a line the
// search found: true only when it wins with 3 stars again. Fills in the
// line's hit_lanes, progress, seconds and slack.
bool replay_line(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                 LevelVerdict& v);

// Plays `v.solution` from a fresh game and, before each of its moves, every
// wrong throw there (and on a two-heart level a second one after it), each
// followed by a search for a win with any stars. Fills in the forgiveness
// fields; false when a wrong throw leaves no win.
bool check_forgiveness(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                       LevelVerdict& v);

// Plays `v.solution` from a fresh game with the lost-cause ending off and,
// before each of its moves, every wrong throw there (as the forgiveness
// check chooses them). Wherever the rule would end the level, right after
// the wrong throw or along a line the search for a win from there tries,
// no win may follow. Fills in the proof's fields; false when one does, or
// when the rule fires on the winning line itself.
bool prove_lost_causes(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                       LevelVerdict& v);

// Plays `line` on from where `run` stands, asking `at_each(played)` before
// each move and once after the last, while the level is in play and
// `at_each` says to go on; `played` holds the moves played so far.
template <class AtEach>
void along_line(LevelRun& run, const Line& line, AtEach&& at_each) {
    Line played;
    for (int i = 0; run.standing() == Standing::InPlay && at_each(played) && i < line.length; ++i) {
        played.push(line[i]);
        run.play(line[i].presses, line[i].lane);
    }
}

// Throws enough for any line of the level: every target hit with a full
// turn of the hand before each hit.
int most_throws(const game::LevelSpec& level);

// The wrong throws in a row a level's heart mode lets a player recover from.
int mistakes_allowed(game::Hearts hearts);

// `base`: the game's content but for its levels (see LevelRun).
LevelVerdict check_level(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options);

// Bits of choice the line asks for (at each throw, log2 of the lanes a
// throw would hit a target in over those where the hit makes progress),
// a quarter point a throw, and on a moving level a point for every 5 s of
// slack under 20 s.
double difficulty_of(const std::vector<int>& hit_lanes, const std::vector<int>& progress, double slack);

}  // namespace levelcheck
