/*
 * Checks the measured seconds and difficulties of a whole set of levels against the rules for play
 * time and for rising difficulty. Both checks write into one list of strings, where entry i
 * belongs to level i + 1 and an empty string means no problem.
 */
#include "tools/levelcheck/SetRules.h"

#include <cstdio>

namespace levelcheck {

namespace {

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Joins several problems of one level with "; ", so a later check does not overwrite an earlier
// one.
void add(std::string& problems, const std::string& problem) {
    problems += (problems.empty() ? "" : "; ") + problem;
}

// Seven has a case of its own; the numeric value of any other enumerator is taken as its lane
// count.
int lanes_of(game::Activelanes lanes) {
    return lanes == game::Activelanes::Seven ? 7 : static_cast<int>(lanes);
}

void check_lengths(const std::vector<LevelMeasure>& m, std::vector<std::string>& out) {
    double total = 0, previous_group = 0, group = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        total += m[i].seconds;
        group += m[i].seconds;
        if (number >= first_long_level && m[i].seconds < long_level_seconds)
            add(out[i], "takes " + fixed(m[i].seconds) + " s of play, under " + fixed(long_level_seconds) + " s");
        // The last level closes its group even when that is not full: with 25 levels, levels 21 to
        // 25 are compared with 11 to 20.
        const bool group_ends = number % group_size == 0 || i + 1 == m.size();
        if (!group_ends) continue;
        // The first group has none before it. An equal time is a problem too, since each group
        // must be longer.
        if (number > group_size && group <= previous_group)
            add(out[i], "its group takes " + fixed(group) + " s, no longer than the one before (" +
                            fixed(previous_group) + " s)");
        previous_group = group;
        group = 0;
    }
    if (!m.empty() && total < set_seconds)
        add(out.back(), "the levels take " + fixed(total / 60) + " minutes, under " + fixed(set_seconds / 60));
}

void check_rise(const std::vector<game::LevelSpec>& levels, const std::vector<LevelMeasure>& m,
                std::vector<std::string>& out) {
    int rests = 0;
    for (std::size_t i = first_long_level - 1; i < m.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // Levels 21, 31 and so on open a group: they are not compared with the level before, and
        // the count of rests starts anew.
        if ((number - 1) % group_size == 0) {
            rests = 0;
            continue;
        }
        if (m[i].difficulty >= m[i - 1].difficulty) {
            // The second level of a group is left out, because two levels back lies in the group
            // before. After difficulties 5.0 and 4.0, a 4.5 is a problem and a 5.1 is not.
            const bool after_rest =
                i >= 2 && (number - 2) % group_size != 0 && m[i - 1].difficulty < m[i - 2].difficulty;
            if (after_rest && m[i].difficulty <= m[i - 2].difficulty)
                add(out[i], "difficulty " + fixed(m[i].difficulty) + " after a rest, not above the " +
                                fixed(m[i - 2].difficulty) + " before it");
            continue;
        }
        // Only a strictly lower difficulty gets here; an equal one counts as no rest.
        ++rests;
        if (rests > 1) add(out[i], "a second rest in its group (difficulty " + fixed(m[i].difficulty) + ")");
        // There may be more measures than specs, so the index is checked first.
        if (i < levels.size() && lanes_of(levels[i].activelanes) < 3)
            add(out[i], "a rest with " + std::to_string(lanes_of(levels[i].activelanes)) + " lanes (difficulty " +
                            fixed(m[i].difficulty) + "); a rest has three or more");
    }
}

}  // namespace

std::vector<std::string> set_problems(const std::vector<game::LevelSpec>& levels,
                                      const std::vector<LevelMeasure>& measures) {
    std::vector<std::string> out(measures.size());
    check_lengths(measures, out);
    check_rise(levels, measures, out);
    return out;
}

}  // namespace levelcheck
