#pragma once
#include <cstdint>
#include <string>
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
    void explore(Line& line, int bound, bool last_in_place);
    void after_throw(Standing standing, Line& line, int bound);
    void note_near_miss(const Line& line, int hits_needed, const std::string& ending);
    bool good_enough() const;
    bool search_rounds(Line& line, int least_throws, int most_throws);

    LevelRun& run_;
    int stars_;
    bool moving_;
    SearchBoard* board_ = nullptr;
};

std::uint64_t digest_of(const std::string& text);

}  // namespace levelcheck
