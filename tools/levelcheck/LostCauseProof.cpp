/*
 * Tests the lost-cause rule of a level against real play: the rule must not fire on the winning
 * line, nor at a position from which a search still finds a win. It replays the verdict's
 * solution, so that must be filled in first, and tries wrong throws along the way through one
 * ThrowSearch. The first contradiction becomes the fault text in the verdict, next to the search's
 * counts.
 */
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelRun.h"
#include "tools/levelcheck/ThrowSearch.h"

namespace levelcheck {

namespace {

// "after 4 4, the wrong throw s3 and then 5 5, the lost-cause rule ends the
// level, yet 2 2 wins from there"
std::string won_after_all(const Line& played, const ThrowSearch::LostCauses& l) {
    // With `played` two throws long and `l.line` five, throw 2 (counted from 0) is the wrong one
    // and throws 3 and 4 are the rest.
    Line wrong, rest;
    wrong.push(l.line[played.length]);
    for (int i = played.length + 1; i < l.line.length; ++i) rest.push(l.line[i]);
    std::string out = "after " + (played.length ? lanes_of(played) : std::string("no throw"));
    out += ", the wrong throw " + lanes_of(wrong);
    if (rest.length) out += " and then " + lanes_of(rest);
    out += ", the lost-cause rule ends the level, yet ";
    return out + (l.win.length ? lanes_of(l.win) + " wins from there" : "that throw won it");
}

}  // namespace

bool prove_lost_causes(const game::GameContent& base, const game::LevelSpec& level, const CheckOptions& options,
                       LevelVerdict& v) {
    // Set before any proof, even if the level never opens; the outcome is in the return value and
    // in `lost_cause_fault`.
    v.lost_causes_proven = true;
    LevelRun run(base, level, options.data_folder);
    if (!run.ready()) return false;
    // Must come before the search, whose forked copies inherit this setting and play on where the
    // rule fires.
    run.set_lost_cause_ending(false);
    // One star is enough here: any win at all contradicts the rule.
    ThrowSearch search(run, 1, options.lost_cause_budget);
    const int most = most_throws(level);
    along_line(run, v.solution, [&](const Line& played) {
        if (run.lost_cause())
            v.lost_cause_fault = "the lost-cause rule fires on the winning line, after " + lanes_of(played);
        else if (!search.proves_lost_causes(most, played, options.confirm_budget))
            v.lost_cause_fault = won_after_all(played, search.lost_causes());
        return v.lost_cause_fault.empty();
    });
    // The rule may also have fired on the line's last throw, the one that won.
    if (v.lost_cause_fault.empty() && run.lost_cause())
        v.lost_cause_fault = "the lost-cause rule fires on the winning line's last throw";
    const ThrowSearch::LostCauses l = search.lost_causes();
    v.lost_causes = l.confirmed;
    v.lost_causes_unsettled = l.unsettled;
    v.lost_cause_positions = l.positions;
    return v.lost_cause_fault.empty();
}

}  // namespace levelcheck
