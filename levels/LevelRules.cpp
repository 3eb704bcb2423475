/*
 * Checks a filled-in level against the rules of play, the lane layout and the music lists.
 * check_level_rules runs the checks in a fixed order, and each adds its findings to one shared
 * ContentErrors, so a single run can report many mistakes. Apart from an empty target list, a
 * finding in one check does not keep the next from running, so the later ones have to cope with
 * values already reported. thrown_colours() and required() help with that by giving bounded
 * values: the colours the shooter throws, and combo counts of at least 0.
 */
#include "levels/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

#include "levels/LevelGeometry.h"
#include "levels/LevelNames.h"

namespace game {
namespace {

namespace geo = level_geometry;
namespace names = level_names;

// Four significant digits keep rounding noise out of the messages: -1.2f prints as "-1.2" and
// 2.428125 as "2.428".
std::string num(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", static_cast<double>(value));
    return buffer;
}

std::string target_field(std::size_t index, std::string_view key = {}) {
    std::string out = "targets[" + std::to_string(index) + "]";
    if (!key.empty()) out.append(".").append(key);
    return out;
}

std::string open_lane_list(Activelanes value) {
    std::string out;
    for (int lane = 1; lane <= geo::lane_count; ++lane)
        if (geo::lane_open(value, lane)) out += (out.empty() ? "" : ", ") + std::to_string(lane);
    return out;
}

// The bottles the shooter throws: the first NoOfShootableBottles of the list.
std::vector<std::string> thrown_colours(const LevelSpec& level) {
    const auto& list = level.Shootables_for_CURRENT_lvl;
    // Clamping comes before the conversion, as a negative count would become a huge size_t. A
    // count of 5 with two listed bottles becomes 3 and then 2, so the range returned below stays
    // within the list even for a count that check_bottles reports.
    const auto count = std::clamp<std::int32_t>(level.NoOfShootableBottles, 0, geo::max_shootable_bottles);
    auto n = static_cast<std::size_t>(count);
    n = std::min(n, list.size());
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool throws(const std::vector<std::string>& thrown, std::string_view colour) {
    return std::find(thrown.begin(), thrown.end(), colour) != thrown.end();
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// The rules the record's list gives its values.
void check_value_rules(const LevelSpec& level, engine::ContentErrors& errors) {
    // The visitor is instantiated for every type in the list, and if constexpr leaves out the
    // comparison with 0 where it would not compile, as for strings. Enumerations are not
    // std::int32_t either, so they are skipped.
    for_each_level_value(level, [&](std::string_view field, const auto& value, LevelFieldRule rule) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int32_t>)
            if (rule == LevelFieldRule::not_negative && value < 0)
                errors.add(field, std::to_string(value) + " is negative");
    });
}

void check_bottles(const LevelSpec& level, engine::ContentErrors& errors) {
    const auto listed = level.Shootables_for_CURRENT_lvl.size();
    const auto n = level.NoOfShootableBottles;
    if (listed == 0) errors.add("Shootables_for_CURRENT_lvl", "no bottles listed");
    // The chain gives at most one message about the count. Its last test can cast n without
    // changing the value, because n is at least 2 by then.
    if (n < 2)
        errors.add("NoOfShootableBottles", std::to_string(n) +
                                               " is too few: the hand also shows the next bottle, so a level "
                                               "offers at least 2 (list a colour twice for a one-colour level)");
    else if (n > geo::max_shootable_bottles)
        errors.add("NoOfShootableBottles", std::to_string(n) + " is more than the shooter's " +
                                               std::to_string(geo::max_shootable_bottles) + " bottle slots");
    else if (static_cast<std::size_t>(n) > listed)
        errors.add("NoOfShootableBottles", std::to_string(n) + " is more than the " + std::to_string(listed) +
                                               (listed == 1 ? " bottle" : " bottles") +
                                               " in Shootables_for_CURRENT_lvl");
}

// `colour` must be 0, 1 or 2, in the order of names::colours. A negative count reads as 0:
// check_value_rules reports it, and it must not offset another colour's count in a sum.
std::int32_t required(const LevelSpec& level, int colour) {
    const std::int32_t counts[] = {level._Combo1count, level._Combo2count, level._Combo3count};
    return std::max<std::int32_t>(0, counts[colour]);
}

void check_combos(const LevelSpec& level, engine::ContentErrors& errors) {
    const char* count_fields[] = {"_Combo1count", "_Combo2count", "_Combo3count"};
    int kinds = 0;
    // Three counts near the std::int32_t limit would overflow 32 bits when added.
    std::int64_t total = 0;
    for (int c = 0; c < 3; ++c) {
        kinds += required(level, c) > 0;
        total += required(level, c);
    }
    if (total == 0) {
        errors.add("_Combo1count, _Combo2count, _Combo3count", "the level asks for no combo at all");
        // The checks below would only repeat this mistake, for example as a formation that shows 1
        // combo kind while the level asks for 0.
        return;
    }

    // The score and formation panels show as many combo kinds as the formation has.
    auto formation_kinds = [&](FormationType f, int wanted) {
        if (level.formation == f && kinds != wanted)
            errors.add("formation", "\"" + std::string(names::name_of(names::formations, f)) + "\" shows " +
                                        std::to_string(wanted) + " combo kind" + (wanted == 1 ? "" : "s") +
                                        ", but the level asks for " + std::to_string(kinds));
    };
    // Counts of 2, 0 and 1 make two kinds, so Combo1Formation is refused and
    // Combo1_Combo2formation accepted: the number of kinds matters, not which colours they are.
    // FakeFormation and StarMode are not tested here.
    formation_kinds(FormationType::Combo1Formation, 1);
    formation_kinds(FormationType::Combo1_Combo2formation, 2);
    formation_kinds(FormationType::Combo1_2_3_formation, 3);

    const auto thrown = thrown_colours(level);
    for (int c = 0; c < 3; ++c)
        if (required(level, c) > 0 && !throws(thrown, names::colours[c]))
            errors.add(count_fields[c], "the level asks for " + std::string(names::colours[c]) +
                                            " combos but throws only " + joined(thrown));

    if (level.MysteryBottle && level.MysteryBottleCount > total)
        errors.add("MysteryBottleCount", std::to_string(level.MysteryBottleCount) + " is more than the " +
                                             std::to_string(total) +
                                             " combos the level asks for, so the mystery bottle would never show");
}

void check_references(const LevelSpec& level, engine::ContentErrors& errors) {
    if (level.ShowTutorial && level.TutorialPaneltoShow.empty())
        errors.add("TutorialPaneltoShow", "missing (ShowTutorial is true)");
}

void check_music(const LevelSpec& level, const MusicTracks& tracks, engine::ContentErrors& errors) {
    const auto* list = tracks.list(level.musictype);
    // Without a list there is nothing to compare with. A negative track number already has its
    // message from check_value_rules, and as a size_t it would look like a huge index.
    if (!list || level.trackno < 0) return;
    const std::string type(names::name_of(names::music_types, level.musictype));
    // The empty list is handled first, so size() - 1 in the range message cannot wrap around.
    if (list->empty())
        errors.add("musictype", "the " + type + " music list has no tracks");
    else if (static_cast<std::size_t>(level.trackno) >= list->size())
        errors.add("trackno", std::to_string(level.trackno) + " is out of range: the " + type + " list has " +
                                  std::to_string(list->size()) + " tracks (0 to " + std::to_string(list->size() - 1) +
                                  ")");
}

void check_movement(const LevelSpec& level, engine::ContentErrors& errors) {
    // Written as !(speed > 0) so that a NaN is refused too, which speed <= 0 would let through.
    if (level.isMovableLevel && !(level.speed > 0))
        errors.add("speed", num(level.speed) + " does not move the formation (give a speed above 0)");
}

void check_target_place(const LevelSpec& level, std::size_t i, engine::ContentErrors& errors) {
    const TargetSpec& t = level.targets[i];
    const std::string lanes_name(names::name_of(names::activelanes, level.activelanes));
    const std::string open = " (open: " + open_lane_list(level.activelanes) + ")";
    // A target given by lane is judged by that number alone; its x is looked at only when no lane
    // was given.
    if (t.lane) {
        if (*t.lane < 1 || *t.lane > geo::lane_count)
            errors.add(target_field(i, "lane"), std::to_string(*t.lane) + " is not a lane (1 to 7)");
        else if (!geo::lane_open(level.activelanes, *t.lane))
            errors.add(target_field(i, "lane"),
                       "lane " + std::to_string(*t.lane) + " is not open in a \"" + lanes_name + "\" level" + open);
    } else if (int lane = geo::lane_holding(t.position.x); lane == 0) {
        // Lane centres lie 0.3125 apart and a bottle may stand 0.0625 off its centre. So x 0.3
        // belongs to lane 5 (centre 0.3125), while 0.15 is too far from both lane 4 and lane 5.
        errors.add(target_field(i, "x"), num(t.position.x) + " does not stand inside a lane");
    } else if (!geo::lane_open(level.activelanes, lane)) {
        errors.add(target_field(i, "x"), num(t.position.x) + " is in lane " + std::to_string(lane) + ", which a \"" +
                                             lanes_name + "\" level does not open" + open);
    }
    if (t.position.y < geo::lowest_target_y)
        errors.add(target_field(i, "y"),
                   num(t.position.y) + " is below " + num(geo::lowest_target_y) + ", too near the end line");
    else if (t.position.y > geo::highest_target_y)
        errors.add(target_field(i, "y"),
                   num(t.position.y) + " is above " + num(geo::highest_target_y) + ", past the top of the lanes");
}

void check_targets(const LevelSpec& level, engine::ContentErrors& errors) {
    if (level.targets.empty()) {
        errors.add("targets", "no targets");
        return;
    }
    const auto thrown = thrown_colours(level);
    for (std::size_t i = 0; i < level.targets.size(); ++i) {
        const TargetSpec& t = level.targets[i];
        check_target_place(level, i, errors);
        // A misspelt colour is not among the thrown ones either, so it is reported here as well.
        if (t.colour != names::wildcard && !throws(thrown, t.colour))
            errors.add(target_field(i, "colour"),
                       "\"" + t.colour + "\" can never be hit: the level throws only " + joined(thrown));
        // Bottles that overlap would be struck together.
        for (std::size_t j = 0; j < i; ++j) {
            // Looking only at earlier targets meets each pair once. A bottle is 0.1875 wide and
            // 0.34375 high, so in one lane heights 1.0 and 1.3 overlap while 1.0 and 1.35 do not.
            // The 1e-4 lets bottles that just touch pass despite rounding.
            const auto d = t.position - level.targets[j].position;
            if (std::abs(d.x) < geo::bottle_width - 1e-4f && std::abs(d.y) < geo::bottle_height - 1e-4f) {
                errors.add(target_field(i), "overlaps " + target_field(j) + " (at x " + num(t.position.x) + ", y " +
                                                num(t.position.y) + ")");
                break;
            }
        }
    }
}

// Three hits of one colour make a combo, and a wildcard stands in for any
// colour. A level whose targets cannot supply its combos can never be won.
void check_winnable(const LevelSpec& level, engine::ContentErrors& errors) {
    std::int64_t by_colour[3] = {0, 0, 0}, wildcards = 0, needed = 0;
    for (const auto& t : level.targets) {
        if (t.colour == names::wildcard) ++wildcards;
        // colour_index gives -1 for the wildcard, so it is not counted a second time.
        if (int c = names::colour_index(t.colour); c >= 0) ++by_colour[c];
    }
    for (int c = 0; c < 3; ++c) needed += 3 * static_cast<std::int64_t>(required(level, c));
    const auto targets = static_cast<std::int64_t>(level.targets.size());
    if (needed > targets) {
        errors.add("targets", "the combos asked for need " + std::to_string(needed) + " hits, but the level has only " +
                                  std::to_string(targets) + " targets");
        return;
    }
    std::int64_t short_by = 0;
    std::string shortfall;
    for (int c = 0; c < 3; ++c) {
        // A surplus in one colour cannot fill another, so it is dropped. One red and one green
        // combo need 6 hits: 5 Red targets and 1 wildcard are enough in number, but 3 Green are
        // missing and one wildcard cannot replace them. With 3 Red, 1 Green and 2 wildcards, 2 are
        // missing and the wildcards just suffice.
        auto missing = 3 * static_cast<std::int64_t>(required(level, c)) - by_colour[c];
        if (missing <= 0) continue;
        short_by += missing;
        shortfall +=
            (shortfall.empty() ? "" : " and ") + std::to_string(missing) + " more " + std::string(names::colours[c]);
    }
    if (short_by > wildcards)
        errors.add("targets", "the combos need " + shortfall + " targets than the level has, and only " +
                                  std::to_string(wildcards) + " wildcard" + (wildcards == 1 ? "" : "s") +
                                  " can stand in");
}

}  // namespace

void check_level_rules(const LevelSpec& level, const MusicTracks& tracks, engine::ContentErrors& errors) {
    check_value_rules(level, errors);
    check_bottles(level, errors);
    check_combos(level, errors);
    check_references(level, errors);
    check_music(level, tracks, errors);
    check_movement(level, errors);
    check_targets(level, errors);
    // check_targets has already reported the empty list; check_winnable would add a second message
    // on the same field whenever a combo is asked for.
    if (level.targets.empty()) return;
    check_winnable(level, errors);
}

}  // namespace game
