/*
 * Looks for the shortest line of throws that wins a level with enough stars, raising a bound on
 * its length round by round. Nothing here winds the game back: a move is tried in a forked copy,
 * which plays on and exits, leaving its parent's position untouched. Findings, the budget and the
 * positions met are shared through the SearchBoard. search_rounds sets the bound, explore tries
 * the moves from one position, and after_throw decides whether to go deeper.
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
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
    if (child == 0) {
        // The copy must not return to the caller, or it would carry on the search as a second
        // process. _exit also skips the exit handlers and static destructors inherited from the
        // parent.
        int code = 0;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelcheck: %s\n", e.what());
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    // A signal can cut the wait short; going on then would let two processes write the board at
    // once.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::uint64_t digest_of(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

ThrowSearch::ThrowSearch(LevelRun& run, int stars, std::uint64_t budget)
    : run_(run), stars_(stars), moving_(run.moving()) {
    // Mapped shared and before any fork, so parent and copies write the same pages; ordinary
    // memory would be private to each copy.
    void* memory = ::mmap(nullptr, sizeof(SearchBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot map the search's shared memory");
    board_ = new (memory) SearchBoard{};
    board_->budget = budget;
}

ThrowSearch::~ThrowSearch() {
    board_->~SearchBoard();
    ::munmap(board_, sizeof(SearchBoard));
}

ThrowSearch::Result ThrowSearch::shortest_line(int most_throws) {
    Line line;
    // Only this flag starts afresh. Throws played, the near miss and what was learned carry over,
    // so one budget covers all calls on this object.
    board_->found = false;
    search_rounds(line, 0, most_throws);
    Result r;
    r.found = board_->found;
    r.solution = board_->solution;
    r.stars = board_->solution_stars;
    r.near = board_->near;
    r.stuck = board_->stuck;
    r.stuck_line = board_->stuck_line;
    r.positions = board_->positions;
    r.gave_up = !r.found && board_->positions >= board_->budget;
    return r;
}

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
            // With least and most both `throws`, this asks for a win within that many throws, the
            // first included, not for the shortest line.
            search_rounds(line, throws, throws);
        }
    });
    digest = board_->first_digest;
    return board_->found;
}

ThrowSearch::Choice ThrowSearch::choice_before(Move move) {
    board_->progress_lanes = 0;
    board_->hit_lanes = 0;
    const int needed = run_.hits_needed();
    const int targets = run_.targets_left();
    for (const Move option : moves_to_try()) {
        // Each option gets its own copy, so all are measured from the same position. The chosen
        // move is then played in this process, so calls must follow the order of the line.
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

bool ThrowSearch::good_enough() const {
    return run_.stars_if_won_now() >= stars_;
}

bool ThrowSearch::search_rounds(Line& line, int least_throws, int most_throws) {
    // The bound includes throws already in the line. With none made and 9 hits needed it starts at
    // 9; if the least estimate cut off is 11, the next round runs at 11 and skips 10.
    int bound = std::max(least_throws, line.length + run_.hits_needed());
    while (!board_->found && bound <= most_throws && board_->positions < board_->budget) {
        ++board_->round;
        board_->next_bound = 1 << 30;
        explore(line, bound, false);
        bound = board_->next_bound;
    }
    return board_->found;
}

// One empty lane stands for all of them and is tried last. With lanes 1 to 5 open, 2 and 4 empty
// and the character in 4, the order is 1, 3, 5, 4, first without presses, then with each useful
// number.
std::vector<Move> ThrowSearch::moves_to_try() const {
    std::vector<int> lanes;
    int empty = 0;
    for (int lane : run_.open_lanes()) {
        if (!run_.lane_is_empty(lane))
            lanes.push_back(lane);
        else if (empty == 0 || lane == run_.lane_of_character())
            empty = lane;  // the character's own lane needs no slide
    }
    if (empty) lanes.push_back(empty);
    std::vector<Move> moves;
    for (int presses = 0; presses <= run_.useful_presses(); ++presses)
        for (int lane : lanes) moves.push_back({presses, lane});
    return moves;
}

// With `last_in_place`, this process needs its position no more once the
// last lane is tried, so it throws that one itself rather than a copy.
void ThrowSearch::explore(Line& line, int bound, bool last_in_place) {
    const std::vector<Move> moves = moves_to_try();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (board_->found || board_->positions >= board_->budget) return;
        auto work = [&, move = moves[i]] {
            ++board_->positions;
            const Standing standing = run_.play(move.presses, move.lane);
            // In a copy the push changes only that copy's line, so the parent has nothing to take
            // back before its next move.
            if (line.push(move)) after_throw(standing, line, bound);
        };
        if (last_in_place && i + 1 == moves.size())
            work();
        else
            in_copy(work);
    }
}

void ThrowSearch::after_throw(Standing standing, Line& line, int bound) {
    const int needed = run_.hits_needed();
    switch (standing) {
        case Standing::Stuck:
            board_->stuck = true;
            board_->stuck_line = line;
            return;
        case Standing::Won:
            if (run_.stars() >= stars_) {
                board_->found = true;
                board_->solution = line;
                board_->solution_stars = run_.stars();
            } else {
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
    if (run_.targets_left() < needed) {
        note_near_miss(line, needed, "too few targets left to finish");
        return;
    }
    const std::uint64_t digest = digest_of(run_.state_key());
    const float seconds = moving_ ? static_cast<float>(run_.seconds()) : 0.0f;
    const int estimate = std::max(needed, board_->seen.needed(digest, seconds));
    // With 4 throws made, a bound of 9 and an estimate of 6, the line would need 10. It is cut,
    // and 10 is offered as the next bound.
    if (line.length + estimate > bound) {
        board_->next_bound = std::min(board_->next_bound, line.length + estimate);
        return;
    }
    if (board_->seen.seen_before(digest, board_->round, line.length, seconds)) return;
    // Kept now because explore throws its last move in this process, which lengthens `line` and
    // moves the run on.
    const int throws = line.length;
    explore(line, bound, true);
    // Bound 9 after 4 throws means 5 more did not win, so 6 is learned. A search stopped by the
    // budget has shown nothing and is not recorded.
    if (!board_->found && board_->positions < board_->budget) board_->seen.learn(digest, bound - throws + 1, seconds);
}

void ThrowSearch::note_near_miss(const Line& line, int hits_needed, const std::string& ending) {
    NearMiss& near = board_->near;
    const bool better =
        hits_needed < near.hits_needed || (hits_needed == near.hits_needed && line.length < near.line.length);
    if (!better) return;
    near.line = line;
    near.hits_needed = hits_needed;
    near.stars = run_.stars();
    // A fixed array, because the heap text of a std::string would stay private to the copy. Longer
    // text is cut to 95 characters.
    near.ending.fill(0);
    std::snprintf(near.ending.data(), near.ending.size(), "%s", ending.c_str());
}

}  // namespace levelcheck
