#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelcheck/LevelRun.h"
#include "tools/levelcheck/SearchBoard.h"

namespace levelcheck {

// Searches the throws of a level in the real game for the shortest line
// that wins it with at least `stars` stars. Each throw is played in a
// forked copy of the running game, so a position is never rebuilt: the
// copy throws, looks at where the level stands and either stops or goes
// deeper, its parent waiting. Rounds of growing depth (each bounded by
// throws made plus the hits still needed at the least) find the shortest
// line first; positions already met in a round as early are skipped.
class ThrowSearch {
public:
    struct Result {
        bool found = false;
        Line solution;
        int stars = 0;
        NearMiss near;
        bool stuck = false;
        Line stuck_line;
        bool gave_up = false;
        std::uint64_t positions = 0;
    };

    // `budget`: throws to try before giving up.
    ThrowSearch(LevelRun& run, int stars, std::uint64_t budget);
    ~ThrowSearch();
    ThrowSearch(const ThrowSearch&) = delete;
    ThrowSearch& operator=(const ThrowSearch&) = delete;

    // From where `run` stands now (it is left there).
    Result shortest_line(int most_throws);
    // Any line that wins, depth first, the likeliest moves first (a throw
    // that adds to the waiting cells' colour and a combo still needs it,
    // then a wildcard, then a break): for levels too long for the
    // shortest search. A position met before is not searched again.
    Result any_line(int most_throws);
    // The forgiveness of where `run` stands: after every wrong throw now (a
    // mismatch, or a break: a throw that hits no target), a win with at
    // least this search's stars still follows, and with `mistakes` above 1
    // also after a second one a throw later, on the way to that win. True
    // when it holds; else `unforgiving` says after which throws it did not.
    // `line`: the moves played to get here, for the report.
    bool forgives(int mistakes, int most_throws, const Line& line);
    struct Unforgiving {
        bool found = false;
        Line line;
        std::string why;
        int wrong_positions = 0;  // distinct positions after wrong throws checked
        std::uint64_t positions = 0;
        bool gave_up = false;
    };
    Unforgiving unforgiving() const;
    // The lost-cause proof of where `run` stands, played with the run's
    // lost-cause ending off: after every wrong throw now (as the
    // forgiveness check chooses them), each position the rule ends the
    // level at (at once, or along a line the search for a win from there
    // tries) is confirmed lost: a search with the rule off, of at most
    // `confirm_budget` throws, must find no win from it. False when one
    // does; `lost_causes` says where. `line`: the moves played to get here.
    bool proves_lost_causes(int most_throws, const Line& line, std::uint64_t confirm_budget);
    struct LostCauses {
        int confirmed = 0;  // distinct positions the rule ended a line at, no win found from them
        int unsettled = 0;  // and those the confirming search gave up on
        bool won = false;   // a win followed one after all
        Line line;          // the moves to that position (the wrong throw among them)
        Line win;           // and the win from it
        std::uint64_t positions = 0;
        bool gave_up = false;
    };
    LostCauses lost_causes() const;
    // Every move worth trying now: each open lane after each number of
    // switch presses that changes the bottle (throws into empty lanes all
    // come to the same, so one of them for each).
    std::vector<Move> moves_to_try() const;
    // Whether a line of `throws` throws that begins with `first` wins, and a
    // digest of the position that first move leads to.
    bool starts_line(Move first, int throws, std::uint64_t& digest);
    // The moves now whose throw would hit a target, and those of them that
    // make progress: a hit that costs no heart and brings the win nearer.
    struct Choice {
        int hits = 0;
        int progress = 0;
    };
    // The choice now; then `move` is played.
    Choice choice_before(Move move);

private:
    // What follows a throw in a search: the throw's outcome, the line so
    // far, and the search's limit on the line (a round's bound, or the most
    // throws).
    using After = void (ThrowSearch::*)(Standing, Line&, int);
    // What the search found, from its board.
    Result result() const;
    void play_each(const std::vector<Move>& moves, Line& line, int limit, bool last_in_place, After after);
    void explore(Line& line, int bound, bool last_in_place);
    std::vector<Move> likely_moves() const;
    void explore_any(Line& line, int most_throws, bool last_in_place);
    void after_any(Standing standing, Line& line, int most_throws);
    void found_any(const Line& line);
    bool wins_from_here(Line& line, int most_throws);
    void check_wrong_throws(int mistakes, int most_throws, Line& line);
    std::vector<Move> wrong_throws() const;
    void confirm_lost_cause(const Line& line, int most_throws);
    std::uint64_t position_digest() const;
    float position_seconds() const;
    void after_throw(Standing standing, Line& line, int bound);
    void note_near_miss(const Line& line, int hits_needed, const std::string& ending);
    // The game stopped taking throws along `line`.
    void note_stuck(const Line& line);
    bool good_enough() const;
    bool search_rounds(Line& line, int least_throws, int most_throws);

    LevelRun& run_;
    int stars_;
    bool moving_;
    SearchBoard* board_ = nullptr;
    // Set while the lost-cause proof runs: a position the rule ends the
    // level at is confirmed, with this budget, before the search goes on.
    std::uint64_t confirm_budget_ = 0;
    // The positions from the search's start to this one (each process has
    // its own copy): every one of them wins once a win is found.
    std::vector<std::pair<std::uint64_t, float>> path_;
};

std::uint64_t digest_of(const std::string& text);

}  // namespace levelcheck
