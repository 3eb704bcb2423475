/*
 * Searches for winning lines by playing throws in the real level, each try in a forked copy of the
 * process, so going back to a position only means returning to the parent. Budget, tables and
 * results live in one board in shared memory, written by the copies and read by the parent after
 * its wait. One search raises a bound on the throws round by round to find a shortest line; the
 * other takes the likeliest moves first and accepts any win. The forgiveness and lost-cause checks
 * start that second search after wrong throws.
 */
#include "tools/levelcheck/ThrowSearch.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace levelcheck {

namespace {

// Runs `work` in a forked copy of this process and waits for it; the copy
// reports only through the shared board.
template <class Work>
void in_copy(Work&& work) {
    // Buffered text is copied by the fork, and a copy that forks in turn flushes here too, so text
    // left in the buffers would be written more than once.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
    if (child == 0) {
        int code = 0;
        // No exception may leave the copy: it would unwind into the caller's frames, and the copy
        // would go on with the parent's work as a second process.
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelcheck: %s\n", e.what());
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. Going on early would let parent and
    // copy write the board at the same time.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

// Positions are compared by this number alone, so two texts with the same digest count as one
// position.
std::uint64_t digest_of(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The run is used by reference, so it must outlive the search, and the search starts from wherever
// the run stands.
ThrowSearch::ThrowSearch(LevelRun& run, int stars, std::uint64_t budget)
    : run_(run), stars_(stars), moving_(run.moving()) {
    // MAP_SHARED is what carries results back: in a private mapping, a copy's writes would be lost
    // when it exits.
    void* memory = ::mmap(nullptr, sizeof(SearchBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot map the search's shared memory");
    board_ = new (memory) SearchBoard{};
    board_->budget = budget;
}

ThrowSearch::~ThrowSearch() {
    // The board was built by placement new, so its destructor is called by hand before the memory
    // is unmapped.
    board_->~SearchBoard();
    ::munmap(board_, sizeof(SearchBoard));
}

// Only `found` is reset; the positions played so far still count against the budget of the whole
// object.
ThrowSearch::Result ThrowSearch::shortest_line(int most_throws) {
    Line line;
    board_->found = false;
    search_rounds(line, 0, most_throws);
    return result();
}

ThrowSearch::Result ThrowSearch::result() const {
    Result r;
    r.found = board_->found;
    r.solution = board_->solution;
    r.stars = board_->solution_stars;
    r.near = board_->near;
    r.stuck = board_->stuck;
    r.stuck_line = board_->stuck_line;
    r.positions = board_->positions;
    // A win found on the very last position of the budget is still a win, not a search given up.
    r.gave_up = !r.found && board_->positions >= board_->budget;
    return r;
}

// Tells whether a win within `throws` throws begins with `first`, and gives the digest of the
// position after it. The move is played in a copy, so the caller's run stays where it was and both
// answers come back through the board.
bool ThrowSearch::starts_line(Move first, int throws, std::uint64_t& digest) {
    board_->found = false;
    board_->first_digest = 0;
    in_copy([&] {
        Line line;
        line.push(first);
        const Standing standing = run_.play(first.presses, first.lane);
        board_->first_digest = digest_of(run_.state_key());
        if (standing == Standing::Won) {
            board_->found = good_enough();
        } else if (standing == Standing::InPlay && good_enough()) {
            // Equal limits allow one round at most: with `throws` 5, three hits needed after the
            // first move give one round at bound 5, while five needed give 6 and no round.
            search_rounds(line, throws, throws);
        }
    });
    digest = board_->first_digest;
    return board_->found;
}

// Counts the moves that hit a target and those that bring the win nearer, then plays `move` in
// this process, so the run has advanced when it returns. Calls must therefore follow the line in
// order. A lane can count once for each number of presses.
ThrowSearch::Choice ThrowSearch::choice_before(Move move) {
    board_->progress_lanes = 0;
    board_->hit_lanes = 0;
    const int needed = run_.hits_needed();
    const int targets = run_.targets_left();
    for (const Move option : moves_to_try()) {
        in_copy([&] {
            const Standing standing = run_.play(option.presses, option.lane);
            if (run_.targets_left() < targets) ++board_->hit_lanes;
            const bool nearer =
                standing == Standing::Won || (standing == Standing::InPlay && run_.hits_needed() < needed);
            if (nearer && good_enough()) ++board_->progress_lanes;
        });
    }
    run_.play(move.presses, move.lane);
    return {board_->hit_lanes, board_->progress_lanes};
}

// Lets a branch be dropped as soon as the hearts lost leave fewer stars than were asked for.
bool ThrowSearch::good_enough() const {
    return run_.stars_if_won_now() >= stars_;
}

// Starts at the throws made plus the hits still needed, since no win can be shorter. With 2 made
// and 6 needed the first bound is 8; if the least estimate cut off in that round is 10, the next
// bound is 10 and 9 is skipped. When nothing was cut off, `next_bound` stays at its huge start
// value and the loop ends.
bool ThrowSearch::search_rounds(Line& line, int least_throws, int most_throws) {
    int bound = std::max(least_throws, line.length + run_.hits_needed());
    while (!board_->found && bound <= most_throws && board_->positions < board_->budget) {
        // A new round number makes the throws and times noted in earlier rounds stale, while what
        // was learned about hits needed stays valid.
        ++board_->round;
        board_->next_bound = 1 << 30;
        explore(line, bound, false);
        bound = board_->next_bound;
    }
    return board_->found;
}

std::vector<Move> ThrowSearch::moves_to_try() const {
    std::vector<int> lanes;
    int empty = 0;
    for (int lane : run_.open_lanes()) {
        if (!run_.lane_is_empty(lane))
            lanes.push_back(lane);
        else if (empty == 0 || lane == run_.lane_of_character())
            empty = lane;  // the character's own lane needs no slide
    }
    // One empty lane stands for all of them, tried last. With lanes 1 to 5 open, 2 and 4 empty and
    // the character in 4, the order is 1, 3, 5, 4. Lanes start at 1, so 0 means no empty lane.
    if (empty) lanes.push_back(empty);
    std::vector<Move> moves;
    for (int presses = 0; presses <= run_.useful_presses(); ++presses)
        for (int lane : lanes) moves.push_back({presses, lane});
    return moves;
}

void ThrowSearch::explore(Line& line, int bound, bool last_in_place) {
    play_each(moves_to_try(), line, bound, last_in_place, &ThrowSearch::after_throw);
}

// Each move in a copy of its own, its outcome handed to `after` there, until
// a win is found or the budget is spent. With `last_in_place`, this process
// needs its position no more once the last move is tried, so it plays that
// one itself rather than a copy.
void ThrowSearch::play_each(const std::vector<Move>& moves, Line& line, int limit, bool last_in_place, After after) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Asked before each move, because the copy that tried the last one may have found a win or
        // spent the budget.
        if (board_->found || board_->positions >= board_->budget) return;
        auto work = [&, move = moves[i]] {
            ++board_->positions;
            const Standing standing = run_.play(move.presses, move.lane);
            // A full line refuses the move, and the branch ends there. Nothing takes the move
            // back: a copy's line goes away with the copy, and a process that plays its last move
            // in place needs the old line no more.
            if (line.push(move)) (this->*after)(standing, line, limit);
        };
        if (last_in_place && i + 1 == moves.size())
            work();
        else
            in_copy(work);
    }
}

void ThrowSearch::note_stuck(const Line& line) {
    board_->stuck = true;
    board_->stuck_line = line;
}

void ThrowSearch::after_throw(Standing standing, Line& line, int bound) {
    const int needed = run_.hits_needed();
    switch (standing) {
        case Standing::Stuck:
            return note_stuck(line);
        case Standing::Won:
            if (run_.stars() >= stars_) {
                board_->found = true;
                board_->solution = line;
                board_->solution_stars = run_.stars();
            } else {
                // Noted with no hits needed, so a win with too few stars ranks ahead of a line
                // that still needs hits.
                note_near_miss(line, 0, run_.ending());
            }
            return;
        case Standing::Lost:
            note_near_miss(line, needed, run_.ending());
            return;
        case Standing::Refused:
            note_near_miss(line, needed, "the game took no throw");
            return;
        case Standing::InPlay:
            break;
    }
    if (!good_enough()) {
        note_near_miss(line, needed, "a heart was lost");
        return;
    }
    // A hit uses up a target: with three left, four hits cannot be made.
    if (run_.targets_left() < needed) {
        note_near_miss(line, needed, "too few targets left to finish");
        return;
    }
    const std::uint64_t digest = digest_of(run_.state_key());
    const float seconds = moving_ ? static_cast<float>(run_.seconds()) : 0.0f;
    // Both numbers are lower limits on the throws still to come, so the larger one cuts sooner.
    const int estimate = std::max(needed, board_->seen.needed(digest, seconds));
    // With 4 throws made, an estimate of 5 and a bound of 8, the 9 is offered as the next bound
    // and the position is left. This comes before the seen table, so a position cut here is not
    // marked as visited in this round.
    if (line.length + estimate > bound) {
        board_->next_bound = std::min(board_->next_bound, line.length + estimate);
        return;
    }
    if (board_->seen.seen_before(digest, board_->round, line.length, seconds)) return;
    // Kept aside because the last move is played in place and lengthens `line`.
    const int throws = line.length;
    explore(line, bound, true);
    // After 3 throws under a bound of 8, the search went 5 deep without a win, so at least 8 - 3 +
    // 1 = 6 are needed. A search cut short by the budget did not cover that depth and teaches
    // nothing.
    if (!board_->found && board_->positions < board_->budget) board_->seen.learn(digest, bound - throws + 1, seconds);
}

// --- Any winning line

namespace {

// Rounds of the any-line search share one: a position seen in any of them
// was searched to the end (or won).
constexpr int any_round = 1 << 30;

// The order is the order of preference: likely_moves sorts by these values, lowest first.
enum Rank { adds_to_combo, takes_wildcard, wasted_hit, breaks, mismatches };

}  // namespace

std::uint64_t ThrowSearch::position_digest() const {
    // On a moving level where the character stands changes when the next
    // throw lands, and so the rest of the race with the drift.
    const std::string lane = moving_ ? "|" + std::to_string(run_.lane_of_character()) : "";
    return digest_of(run_.state_key() + lane);
}

// On a level that does not move the time is 0, so time comparisons in the tables tie and the
// digest alone decides.
float ThrowSearch::position_seconds() const {
    return moving_ ? static_cast<float>(run_.seconds()) : 0.0f;
}

// The moves worth trying, the likeliest to win first; of the throws that
// hit no target only one for each number of presses (they differ only in
// where the character ends up).
std::vector<Move> ThrowSearch::likely_moves() const {
    const std::string waiting = run_.waiting_colour();
    const int here = run_.lane_of_character();
    std::vector<std::pair<int, Move>> ranked;
    std::vector<int> break_presses;
    for (const Move m : moves_to_try()) {
        const std::string hand = run_.hand_after(m.presses);
        const std::string target = run_.lowest_in(m.lane);
        int rank = breaks;
        if (!target.empty() && (target == hand || target == "wildcard")) {
            // "mixed" equals no hand, so with differing cells waiting any hit is ranked as a
            // mismatch.
            const bool fits = waiting.empty() || waiting == hand;
            rank = !fits                      ? mismatches
                   : !run_.combo_needed(hand) ? wasted_hit
                   : target == "wildcard"     ? takes_wildcard
                                              : adds_to_combo;
        } else if (std::find(break_presses.begin(), break_presses.end(), m.presses) != break_presses.end()) {
            continue;
        } else {
            break_presses.push_back(m.presses);
        }
        // The rank weighs most, then fewer presses, then the character's own lane. Rank 0 with one
        // press in another lane scores 0 + 1 + 2 = 3, still ahead of rank 1 with no press in its
        // own lane at 16. This holds up to 7 presses, where the smaller parts reach 15.
        ranked.push_back({rank * 16 + (m.lane == here ? 0 : 1) + m.presses * 2, m});
    }
    // A stable sort keeps equal scores in the order of moves_to_try, so a search repeats in the
    // same order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Move> out;
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
}

ThrowSearch::Result ThrowSearch::any_line(int most_throws) {
    Line line;
    board_->found = false;
    wins_from_here(line, most_throws);
    return result();
}

// Whether a win follows from here; the position itself may already be known.
bool ThrowSearch::wins_from_here(Line& line, int most_throws) {
    board_->found = false;
    const std::uint64_t digest = position_digest();
    const float seconds = position_seconds();
    // A win proven from 12 s on the clock also answers for 10 s. At 14 s it does not, but the
    // position is known to be winnable, so the next test lets it be searched again instead of
    // taking it as lost.
    if (board_->proven.proven(digest, seconds)) return true;
    if (!board_->proven.known(digest) && board_->seen.seen_before(digest, any_round, 0, seconds)) return false;
    // `path_` holds the positions passed on the way here, so that a win can mark them all as
    // proven. It is popped because this process goes on afterwards.
    path_.push_back({digest, seconds});
    explore_any(line, most_throws, false);
    path_.pop_back();
    return board_->found;
}

void ThrowSearch::explore_any(Line& line, int most_throws, bool last_in_place) {
    play_each(likely_moves(), line, most_throws, last_in_place, &ThrowSearch::after_any);
}

void ThrowSearch::after_any(Standing standing, Line& line, int most_throws) {
    // Comes before the standing is looked at: with the rule's ending off the level may still be in
    // play, and would otherwise be searched on as an ordinary position.
    if (confirm_budget_ > 0 && run_.lost_cause()) return confirm_lost_cause(line, most_throws);
    const int needed = run_.hits_needed();
    switch (standing) {
        case Standing::Stuck:
            return note_stuck(line);
        case Standing::Won:
            if (run_.stars() >= stars_) found_any(line);
            return;
        case Standing::Lost:
        case Standing::Refused:
            return;
        case Standing::InPlay:
            break;
    }
    // Dropped when too few stars, targets or throws remain. With 20 throws made, 5 hits needed and
    // a limit of 24, the 25 is too many.
    if (!good_enough() || run_.targets_left() < needed || line.length + needed > most_throws) return;
    const std::uint64_t digest = position_digest();
    const float seconds = position_seconds();
    // Joins a position already known to win; the recorded line then ends here, without the throws
    // that finish the level.
    if (board_->proven.proven(digest, seconds)) {
        found_any(line);
        return;
    }
    if (!board_->proven.known(digest) && board_->seen.seen_before(digest, any_round, 0, seconds)) return;
    // Not popped, unlike in wins_from_here: this runs only in a copy, which ends once its moves
    // are tried.
    path_.push_back({digest, seconds});
    explore_any(line, most_throws, true);
}

void ThrowSearch::found_any(const Line& line) {
    board_->found = true;
    board_->solution = line;
    // A line that joined a proven position has not ended the level, so it is given the stars the
    // search asked for.
    board_->solution_stars = run_.standing() == Standing::Won ? run_.stars() : stars_;
    for (const auto& [digest, seconds] : path_) board_->proven.add(digest, seconds);
}

// --- Forgiveness

bool ThrowSearch::forgives(int mistakes, int most_throws, const Line& line) {
    // Works on a line of its own, as the check adds throws to it. The result is also true when the
    // budget ran out before a failure was found, which `gave_up` in unforgiving() tells. A failure
    // stays on the board, so later calls on the same object return false too.
    Line at = line;
    check_wrong_throws(mistakes, most_throws, at);
    return !board_->unforgiving;
}

ThrowSearch::Unforgiving ThrowSearch::unforgiving() const {
    Unforgiving u;
    u.found = board_->unforgiving;
    u.line = board_->unforgiving_line;
    u.why = board_->unforgiving_why.data();
    u.wrong_positions = board_->wrong_positions;
    u.positions = board_->positions;
    u.gave_up = board_->positions >= board_->budget;
    return u;
}

// The wrong throws worth checking now: every throw that would mismatch
// (each hits a different target), and one break (the others leave the
// same targets and cells, the hand turned on as far).
std::vector<Move> ThrowSearch::wrong_throws() const {
    const std::string waiting = run_.waiting_colour();
    std::vector<Move> out;
    bool broke = false;
    for (const Move m : likely_moves()) {
        const std::string hand = run_.hand_after(m.presses);
        const std::string target = run_.lowest_in(m.lane);
        const bool hits = !target.empty() && (target == hand || target == "wildcard");
        // Only a break without presses is taken, and only the first one in the order of
        // likely_moves.
        if (!hits && !broke && m.presses == 0) {
            broke = true;
            out.push_back(m);
        } else if (hits && !waiting.empty() && waiting != hand) {
            out.push_back(m);
        }
    }
    return out;
}

// A second wrong throw is checked one throw after the first, where the win
// found after the first goes on: two mismatches need a cell between them.
void ThrowSearch::check_wrong_throws(int mistakes, int most_throws, Line& line) {
    // Read before any throw, so the copies can tell what the wrong throw changed.
    const int hearts = run_.hearts();
    const int targets = run_.targets_left();
    for (const Move move : wrong_throws()) {
        if (board_->unforgiving || board_->positions >= board_->budget) return;
        in_copy([&] {
            ++board_->positions;
            const Standing standing = run_.play(move.presses, move.lane);
            line.push(move);
            auto fail = [&](const std::string& why) {
                board_->unforgiving = true;
                board_->unforgiving_line = line;
                std::snprintf(board_->unforgiving_why.data(), board_->unforgiving_why.size(), "%s", why.c_str());
            };
            if (standing == Standing::Won || standing == Standing::Refused) return;
            if (standing != Standing::InPlay) return fail(run_.ending());
            // Wrong means that no target went, a heart was lost or no cell is left waiting. A
            // throw that did none of these was no mistake after all and is skipped.
            const bool wrong =
                run_.targets_left() == targets || run_.hearts() < hearts || run_.waiting_colour().empty();
            if (!wrong) return;
            const std::uint64_t digest = position_digest();
            const float seconds = position_seconds();
            // The mistakes left serve as the round, so a position checked with one left is still
            // checked when met with two.
            if (board_->checked.seen_before(digest, mistakes, 0, seconds)) return;
            ++board_->wrong_positions;
            if (!wins_from_here(line, most_throws)) {
                // A spent budget proves nothing, so it is not reported as a failure.
                if (board_->positions < board_->budget) fail("no win follows");
                return;
            }
            if (mistakes <= 1 || board_->solution.length <= line.length) return;
            const Move next = board_->solution[line.length];
            line.push(next);
            ++board_->positions;
            if (run_.play(next.presses, next.lane) == Standing::InPlay)
                check_wrong_throws(mistakes - 1, most_throws, line);
        });
    }
}

// --- Lost causes

bool ThrowSearch::proves_lost_causes(int most_throws, const Line& line, std::uint64_t confirm_budget) {
    // Any value above 0 makes after_any hand over positions where the rule fires. It must be set
    // before the forks, so the copies inherit it, and is cleared below so that later searches run
    // without it.
    confirm_budget_ = confirm_budget;
    for (const Move move : wrong_throws()) {
        if (board_->lost_cause_won || board_->positions >= board_->budget) break;
        in_copy([&] {
            ++board_->positions;
            Line at = line;
            const Standing standing = run_.play(move.presses, move.lane);
            at.push(move);
            if (run_.lost_cause()) return confirm_lost_cause(at, most_throws);
            if (standing != Standing::InPlay) return;
            if (board_->checked.seen_before(position_digest(), 1, 0, position_seconds())) return;
            ++board_->wrong_positions;
            // The answer is not used: the search is run for the positions it meets where the rule
            // fires, which after_any passes to confirm_lost_cause.
            wins_from_here(at, most_throws);
        });
    }
    confirm_budget_ = 0;
    // True means only that no win was found after the rule fired; lost_causes() tells how many
    // positions stayed unsettled and whether the budget ran out.
    return !board_->lost_cause_won;
}

ThrowSearch::LostCauses ThrowSearch::lost_causes() const {
    LostCauses l;
    l.confirmed = board_->lost_causes_confirmed;
    l.unsettled = board_->lost_causes_unsettled;
    l.won = board_->lost_cause_won;
    l.line = board_->lost_cause_line;
    l.win = board_->lost_cause_win;
    l.positions = board_->positions + board_->confirm_positions;
    l.gave_up = board_->positions >= board_->budget;
    return l;
}

// Here the rule ended the level (or would have): a search with the rule off
// looks for any win from here, in a board of its own. Later is no easier on
// a moving level, so a position confirmed is not searched again as late.
void ThrowSearch::confirm_lost_cause(const Line& line, int most_throws) {
    if (board_->lost_cause_won) return;
    if (board_->lost_causes.seen_before(position_digest(), 1, 0, position_seconds())) return;
    if (run_.standing() == Standing::Lost) return;  // another rule ended it as well
    Line win;
    // The throw the rule fired on may have won all the same.
    if (run_.standing() != Standing::Won) {
        // Starts from the run's present position and asks for one star. Its moves are played in
        // copies, so this run does not move.
        ThrowSearch confirm(run_, 1, confirm_budget_);
        // Only the throws still left are allowed: a limit of 40 after 12 throws leaves 28. The
        // solution found holds just the throws from here on.
        const Result r = confirm.any_line(most_throws - line.length);
        board_->confirm_positions += r.positions;
        if (!r.found) {
            // A search that ran out of budget leaves the question open; only one that ended by
            // itself confirms the loss.
            ++(r.gave_up ? board_->lost_causes_unsettled : board_->lost_causes_confirmed);
            return;
        }
        win = r.solution;
    }
    // `win` is still empty if the throw itself won, which callers can tell by its length of 0.
    board_->lost_cause_won = true;
    board_->lost_cause_line = line;
    board_->lost_cause_win = win;
}

// Fewer hits needed is better, then a shorter line: 3 hits after 10 throws replaces 3 after 12,
// but not 2 after 15.
void ThrowSearch::note_near_miss(const Line& line, int hits_needed, const std::string& ending) {
    NearMiss& near = board_->near;
    const bool better =
        hits_needed < near.hits_needed || (hits_needed == near.hits_needed && line.length < near.line.length);
    if (!better) return;
    near.line = line;
    near.hits_needed = hits_needed;
    near.stars = run_.stars();
    // The text lies in a fixed array inside the board, since a std::string could keep it on the
    // copy's own heap, out of the parent's reach. It is cut at 95 characters.
    near.ending.fill(0);
    std::snprintf(near.ending.data(), near.ending.size(), "%s", ending.c_str());
}

}  // namespace levelcheck
