/*
 * Turns level specs and their verdicts into a Markdown table, and puts such a table into a page.
 * For each level the words for what it shows are compared with those of the levels before it, and
 * what is left over fills the "new" column; the other cells come from the spec and the verdict at
 * the same index. Putting the table into a page is a separate step that works on plain text
 * between two marker comments. Nothing is kept between calls.
 */
#include "tools/levelcheck/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "levels/LevelNames.h"

namespace levelcheck {

namespace {

namespace names = game::level_names;

// page_with_table finds both markers by exact text search, so a page must carry them character for
// character. If either is changed here, pages with the old text give an empty result.
constexpr const char* table_begins = "<!-- level table: written by levelcheck -->";
constexpr const char* table_ends = "<!-- end of level table -->";

int lane_count(game::Activelanes lanes) {
    switch (lanes) {
        case game::Activelanes::one:
            return 1;
        case game::Activelanes::Two:
            return 2;
        case game::Activelanes::three:
            return 3;
        case game::Activelanes::four:
            return 4;
        case game::Activelanes::Five:
            return 5;
        case game::Activelanes::Seven:
            return 7;
    }
    // Reached only by a value outside the enumerators above.
    return 0;
}

std::string heart_words(game::Hearts hearts) {
    switch (hearts) {
        case game::Hearts::No_hearts:
            return "mismatches free";
        case game::Hearts::two_hearts:
            return "two hearts";
        case game::Hearts::cant_use_hearts:
            return "no mismatch allowed";
    }
    return "";
}

int combos_of(const game::LevelSpec& l) {
    return l._Combo1count + l._Combo2count + l._Combo3count;
}

bool has_wildcard(const game::LevelSpec& l) {
    return std::any_of(l.targets.begin(), l.targets.end(),
                       [](const game::TargetSpec& t) { return t.colour == names::wildcard; });
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Everything a level shows, as words; a level is new in each word no
// earlier level showed.
std::set<std::string> things_in(const game::LevelSpec& l) {
    // A sorted set, so duplicates vanish and the "new" column lists its words in byte order, not
    // in the order they are inserted here.
    std::set<std::string> out;
    out.insert(std::to_string(lane_count(l.activelanes)) + (lane_count(l.activelanes) == 1 ? " lane" : " lanes"));
    out.insert(std::to_string(l.NoOfShootableBottles) + " bottles");
    std::set<std::string> colours;
    // Stops at the smaller of the count and the list: a count of 3 with two entries reads two, and
    // entries past the count are not shown as colours.
    for (int i = 0; i < l.NoOfShootableBottles && i < static_cast<int>(l.Shootables_for_CURRENT_lvl.size()); ++i)
        colours.insert(lower(l.Shootables_for_CURRENT_lvl[static_cast<std::size_t>(i)]));
    for (const auto& colour : colours) out.insert(colour + " bottles");
    if (colours.size() >= 2) out.insert("two colours in turn");
    if (has_wildcard(l)) out.insert("wildcard");
    out.insert(heart_words(l.heart));
    out.insert(std::string(names::name_of(names::formations, l.formation)));
    if (l.isMovableLevel) out.insert("moving");
    if (l.BottleSwitch) out.insert("switch buttons");
    if (l.MysteryBottle) out.insert("mystery bottle");
    if (l.ShowTutorial) out.insert("tutorial " + l.TutorialPaneltoShow);
    return out;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// One letter a bottle in throwing order: "red" and "blue" with the switch give "r b, switch".
// Colours that share a first letter look alike here.
std::string bottles_of(const game::LevelSpec& l) {
    std::string out;
    for (int i = 0; i < l.NoOfShootableBottles && i < static_cast<int>(l.Shootables_for_CURRENT_lvl.size()); ++i)
        out += (out.empty() ? "" : " ") + l.Shootables_for_CURRENT_lvl[static_cast<std::size_t>(i)].substr(0, 1);
    return out + (l.BottleSwitch ? ", switch" : "");
}

// No allowed mistakes gives a dash, whatever `forgiving` says. One allowed mistake that the level
// does not forgive gives "**not** 1 wrong throw".
std::string forgiveness_of(const LevelVerdict& v) {
    if (v.mistakes_allowed == 0) return "–";
    const std::string mistakes = v.mistakes_allowed == 1 ? "1 wrong throw" : "2 wrong throws";
    return (v.forgiving ? "" : "**not** ") + mistakes;
}

// The fifteen cells must stay in the order of the header in level_table; a cell added to one needs
// its partner in the other, and in the dashes below the header.
std::string row(const game::LevelSpec& l, const LevelVerdict& v, const std::string& introduced) {
    const std::string moving = l.isMovableLevel ? fixed(l.speed, 2) : "–";
    // An infinite slack gets a dash, as it would otherwise be printed as "inf s".
    const std::string slack = std::isfinite(v.slack) ? fixed(v.slack, 1) + " s" : "–";
    const std::string line = v.three_stars ? lanes_of(v.solution) : "**none: " + v.problem + "**";
    const std::string first_moves = v.any_line ? "–" : std::to_string(v.winning_first_moves);
    return "| " + std::to_string(l.number) + " | " + introduced + " | " + std::to_string(lane_count(l.activelanes)) +
           " | " + bottles_of(l) + " | " + std::string(names::name_of(names::hearts, l.heart)) + " | " +
           std::string(names::name_of(names::formations, l.formation)) + " | " + moving + " | " +
           (v.any_line ? "any" : "shortest") + " | " + line + " | " + std::to_string(v.solution.length) + " | " +
           fixed(v.seconds, 1) + " | " + first_moves + " | " + slack + " | " + forgiveness_of(v) + " | " +
           fixed(v.difficulty, 1) + " |\n";
}

}  // namespace

std::vector<std::string> new_in_level(const std::vector<game::LevelSpec>& levels, std::size_t index) {
    std::set<std::string> before;
    int most_combos = 0;
    float fastest = 0;
    // Both limits are needed, since `index` may lie past the end; the result is then empty.
    for (std::size_t i = 0; i < index && i < levels.size(); ++i) {
        const auto things = things_in(levels[i]);
        before.insert(things.begin(), things.end());
        most_combos = std::max(most_combos, combos_of(levels[i]));
        if (levels[i].isMovableLevel) fastest = std::max(fastest, levels[i].speed);
    }
    std::vector<std::string> out;
    if (index >= levels.size()) return out;
    const game::LevelSpec& l = levels[index];
    for (const auto& thing : things_in(l))
        if (!before.count(thing)) out.push_back(thing);
    // The first moving level already gets the word "moving", so `fastest > 0` keeps it from being
    // called faster as well. The comparison is with the fastest level so far: after speeds 1.5 and
    // 1.2, a speed of 1.4 is not new.
    if (l.isMovableLevel && fastest > 0 && l.speed > fastest) out.push_back("faster drift");
    // The first level has no earlier count to beat, so its combos are not listed. Later, 4 combos
    // after at most 3 add "4 combos".
    if (index > 0 && combos_of(l) > most_combos) out.push_back(std::to_string(combos_of(l)) + " combos");
    return out;
}

std::string level_table(const std::vector<game::LevelSpec>& levels, const std::vector<LevelVerdict>& verdicts) {
    std::string out =
        "| level | new | lanes | bottles | hearts | formation | moving | search | 3-star line (lanes) | throws | "
        "seconds | winning first moves | slack | forgiveness | difficulty |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Stops at the shorter list, so a level without a verdict gets no row.
    for (std::size_t i = 0; i < levels.size() && i < verdicts.size(); ++i)
        out += row(levels[i], verdicts[i], joined(new_in_level(levels, i)));
    return out;
}

std::string page_with_table(const std::string& page, const std::string& table) {
    const auto begin = page.find(table_begins);
    const auto end = page.find(table_ends);
    // Also empty when the end marker stands before the first one. A caller must check for this
    // before it writes the result over a page.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    const auto after_marker = begin + std::string(table_begins).size();
    // Both markers stay in the page, so the next run can replace the table again. Each row ends in
    // a newline, which puts the end marker on a line of its own.
    return page.substr(0, after_marker) + "\n" + table + page.substr(end);
}

}  // namespace levelcheck
