#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace levelcheck {

// One move of a line: presses of the next-bottle switch, then a throw up a
// lane.
struct Move {
    int presses = 0;
    int lane = 0;
    bool operator==(const Move&) const = default;
};

// A line of moves, in order.
struct Line {
    static constexpr int most = 192;
    int length = 0;
    std::array<std::int8_t, most> moves{};  // lane + 10 × presses

    bool push(Move m) {
        if (length >= most) return false;
        moves[static_cast<std::size_t>(length++)] = static_cast<std::int8_t>(m.lane + 10 * m.presses);
        return true;
    }
    Move operator[](int i) const {
        const int code = moves[static_cast<std::size_t>(i)];
        return {code / 10, code % 10};
    }
};

// The best line that fell short, and why.
struct NearMiss {
    Line line;
    int hits_needed = 1 << 30;
    int stars = 0;
    std::array<char, 96> ending{};
};

// The positions the search has met, by a 64-bit digest of each. For the
// current round: the fewest throws (and, on a moving level, the earliest
// time) each was reached at. For every round: the fewest throws still
// needed from it that the search has learned (a position searched to some
// depth without a win needs more than that depth). Open addressing; a full
// table only stops remembering.
struct SeenTable {
    static constexpr std::size_t slots = std::size_t{1} << 18;
    struct Slot {
        std::uint64_t digest;  // 0: empty
        std::int32_t round;
        std::int32_t throws;
        float seconds;
        std::int32_t needed;
        float needed_from;  // on a moving level, the time `needed` was learned at
    };
    std::array<Slot, slots> slot;

    // True when the position was already met in `round` as early or
    // earlier; else remembers it.
    bool seen_before(std::uint64_t digest, int round, int throws, float seconds) {
        Slot* s = find(digest);
        if (!s) return false;
        if (s->round != round) {
            s->round = round;
            s->throws = throws;
            s->seconds = seconds;
            return false;
        }
        if (s->throws <= throws && s->seconds <= seconds) return true;
        if (throws <= s->throws && seconds <= s->seconds) {
            s->throws = throws;
            s->seconds = seconds;
        }
        return false;
    }
    // What was learned holds from the time it was learned at on: later,
    // the formation stands nearer the end line.
    int needed(std::uint64_t digest, float seconds) {
        const Slot* s = find(digest);
        return s && seconds >= s->needed_from ? s->needed : 0;
    }
    void learn(std::uint64_t digest, int needed, float seconds) {
        Slot* s = find(digest);
        if (!s || s->needed >= needed) return;
        s->needed = needed;
        s->needed_from = seconds;
    }

private:
    // The position's slot, made empty-handed when it is new.
    Slot* find(std::uint64_t digest) {
        if (digest == 0) digest = 1;
        for (std::size_t probe = 0, at = digest % slots; probe < 64; ++probe, at = (at + 1) % slots) {
            Slot& s = slot[at];
            if (s.digest == digest) return &s;
            if (s.digest == 0) {
                s = {digest, -1, 0, 0, 0, 0};
                return &s;
            }
        }
        return nullptr;
    }
};

// The positions from which a win has been found, by digest, and on a moving
// level the time it was found from: the same position met no later wins
// too (the formation stands no nearer the end line). Open addressing; a
// full table only stops remembering.
struct ProvenTable {
    static constexpr std::size_t slots = std::size_t{1} << 16;
    struct Slot {
        std::uint64_t digest;  // 0: empty
        float seconds;
    };
    std::array<Slot, slots> slot;

    // Won from at some time: a later visit may still lose the race with the
    // drift, so it is searched again.
    bool known(std::uint64_t digest) const { return proven(digest, -1e30f); }
    bool proven(std::uint64_t digest, float seconds) const {
        if (digest == 0) digest = 1;
        for (std::size_t probe = 0, at = digest % slots; probe < 64; ++probe, at = (at + 1) % slots) {
            if (slot[at].digest == digest) return seconds <= slot[at].seconds;
            if (slot[at].digest == 0) return false;
        }
        return false;
    }
    void add(std::uint64_t digest, float seconds) {
        if (digest == 0) digest = 1;
        for (std::size_t probe = 0, at = digest % slots; probe < 64; ++probe, at = (at + 1) % slots) {
            Slot& s = slot[at];
            if (s.digest == digest) {
                s.seconds = std::max(s.seconds, seconds);
                return;
            }
            if (s.digest == 0) {
                s = {digest, seconds};
                return;
            }
        }
    }
};

// What the processes of one search share. It lives in memory mapped
// shared before the first fork; each process runs only while its parent
// waits for it, so nothing here needs locking.
struct SearchBoard {
    std::uint64_t positions = 0;  // throws played in the search
    std::uint64_t budget = 0;     // positions allowed before it gives up
    bool found = false;
    Line solution;
    int solution_stars = 0;
    int next_bound = 1 << 30;  // the least estimate above this round's bound
    int round = 0;
    NearMiss near;
    bool stuck = false;  // a throw never came to rest
    Line stuck_line;
    std::uint64_t first_digest = 0;  // position after a first move
    int progress_lanes = 0;          // lanes that made progress at one step
    int hit_lanes = 0;               // lanes that hit a target at one step
    SeenTable seen;
    // The forgiveness check: positions after wrong throws already checked,
    // those a win was found from, and the first wrong throw after which
    // none was.
    SeenTable checked;
    ProvenTable proven;
    int wrong_positions = 0;
    bool unforgiving = false;
    Line unforgiving_line;
    std::array<char, 96> unforgiving_why{};
    // The lost-cause proof: the positions the rule ended a line at that
    // were already confirmed lost, how many were, how many a confirming
    // search could not settle within its budget and the throws those
    // searches played; and the first such position a win followed from
    // after all, with that win.
    SeenTable lost_causes;
    int lost_causes_confirmed = 0;
    int lost_causes_unsettled = 0;
    std::uint64_t confirm_positions = 0;
    bool lost_cause_won = false;
    Line lost_cause_line;
    Line lost_cause_win;
};

}  // namespace levelcheck
