#pragma once
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "levels/LevelGeometry.h"
#include "levels/LevelNames.h"
#include "levels/LevelSpec.h"

namespace game::test {

// Plays a level on paper: a throw up a lane strikes the lowest target left
// in it; a hit adds a cell of the thrown colour to the puzzle; two cells of
// different colours, or three not all alike, are a mismatch that empties
// the puzzle; three alike are a combo. The player may throw any of the
// level's bottles (cycling or switching to it). Searches every order of
// throws for one that makes all the combos within the mismatches the heart
// mode allows; returns the winning throws ("Red@3" is red up lane 3).
class LevelSolver {
public:
    explicit LevelSolver(const LevelSpec& level) {
        for (const auto& t : level.targets) {
            int lane = t.lane ? *t.lane : level_geometry::lane_holding(t.position.x);
            lanes_[static_cast<std::size_t>(lane)].push_back(t);
        }
        for (auto& lane : lanes_)
            std::sort(lane.begin(), lane.end(),
                      [](const TargetSpec& a, const TargetSpec& b) { return a.position.y < b.position.y; });
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(level.NoOfShootableBottles),
                                             level.Shootables_for_CURRENT_lvl.size());
        for (std::size_t i = 0; i < n; ++i) thrown_.insert(level.Shootables_for_CURRENT_lvl[i]);
        needed_ = {level._Combo1count, level._Combo2count, level._Combo3count};
        allowed_mismatches_ = level.heart == Hearts::two_hearts ? 2 : level.heart == Hearts::cant_use_hearts ? 0 : 99;
    }

    std::vector<std::string> solve() {
        State start;
        start.hit.fill(0);
        path_.clear();
        seen_.clear();
        return search(start) ? path_ : std::vector<std::string>{};
    }

private:
    struct State {
        std::array<int, level_geometry::lane_count + 1> hit{};  // targets hit per lane, from the bottom
        std::string cells;                                      // one letter a cell
        std::array<int, 3> made{};
        int mismatches = 0;
        std::string key() const {
            std::string k = cells + "|";
            for (int h : hit) k += std::to_string(h) + ",";
            for (int m : made) k += std::to_string(m) + ",";
            return k + std::to_string(mismatches);
        }
    };

    bool won(const State& s) const {
        for (int c = 0; c < 3; ++c)
            if (s.made[static_cast<std::size_t>(c)] < needed_[static_cast<std::size_t>(c)]) return false;
        return true;
    }

    bool search(const State& s) {
        if (!seen_.insert(s.key()).second) return false;
        for (int lane = 1; lane <= level_geometry::lane_count; ++lane) {
            const auto& stack = lanes_[static_cast<std::size_t>(lane)];
            const int next = s.hit[static_cast<std::size_t>(lane)];
            if (next >= static_cast<int>(stack.size())) continue;
            const std::string& target = stack[static_cast<std::size_t>(next)].colour;
            for (const auto& colour : thrown_) {
                if (target != colour && target != level_names::wildcard) continue;
                State after = s;
                ++after.hit[static_cast<std::size_t>(lane)];
                after.cells += colour.front();
                if (!settle(after, colour)) continue;
                path_.push_back(colour + "@" + std::to_string(lane));
                if (won(after) || search(after)) return true;
                path_.pop_back();
            }
        }
        return false;
    }

    // The puzzle's answer to a new cell; false when the level is lost.
    bool settle(State& s, const std::string& colour) const {
        const bool mixed = s.cells.find_first_not_of(s.cells.front()) != std::string::npos;
        if (mixed) {
            s.cells.clear();
            return ++s.mismatches <= allowed_mismatches_;
        }
        if (s.cells.size() == 3) {
            s.cells.clear();
            ++s.made[static_cast<std::size_t>(level_names::colour_index(colour))];
        }
        return true;
    }

    std::array<std::vector<TargetSpec>, level_geometry::lane_count + 1> lanes_;
    std::set<std::string> thrown_;
    std::array<int, 3> needed_{};
    int allowed_mismatches_ = 0;
    std::vector<std::string> path_;
    std::set<std::string> seen_;
};

}  // namespace game::test
