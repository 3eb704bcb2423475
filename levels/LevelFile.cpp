/*
 * Reads the level files and music lists into checked structures, giving either a whole result or
 * none. Text is parsed into a JSON object, a ContentFieldReader takes the fields out group by
 * group, and mistakes are gathered as lines, so one run can report many of them. Rules that
 * compare fields run only once a level has been read without a mistake. load_levels ties it
 * together: music lists first, because every level is checked against them, then the tutorial
 * panels, then the levels, and last the panel names the levels use.
 */
#include "levels/LevelFile.h"

#include <algorithm>
#include <system_error>

#include "levels/LevelGeometry.h"
#include "levels/LevelNames.h"
#include "levels/LevelRules.h"
#include "levels/TutorialPanels.h"
#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/ContentFileText.h"

namespace game {
namespace {

namespace fs = std::filesystem;
namespace names = level_names;
using json = engine::ContentValue;

// Serves both the check and the suggestions in its message, so the two cannot disagree. The
// wildcard is allowed for targets but not for thrown bottles.
std::vector<std::string_view> colour_names(bool with_wildcard) {
    std::vector<std::string_view> out(std::begin(names::colours), std::end(names::colours));
    if (with_wildcard) out.push_back(names::wildcard);
    return out;
}

bool is_colour(const std::string& name, bool with_wildcard) {
    auto all = colour_names(with_wildcard);
    return std::find(all.begin(), all.end(), name) != all.end();
}

// A colour name at `value`, reported under `field` when it is not one.
bool read_colour_name(const json& value, const std::string& field, bool with_wildcard, engine::ContentErrors& errors,
                      std::string& out) {
    if (!value.is_string()) {
        errors.add(field, "expected a colour name in quotes, found " + engine::describe(value));
        return false;
    }
    // Written before the check, so an unknown name is left in `out` on failure. Callers must go by
    // the result or by the error count, not by the text.
    out = value.get<std::string>();
    if (is_colour(out, with_wildcard)) return true;
    errors.add(field, engine::unknown_name_message("colour", out, colour_names(with_wildcard)));
    return false;
}

// Each kind of value the record holds, read as the level files write it.
void read_value(engine::ContentFieldReader& r, std::string_view key, bool& out) {
    r.flag(key, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, std::int32_t& out) {
    r.integer(key, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, std::string& out) {
    r.text(key, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, engine::Color& out) {
    r.colour(key, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, Activelanes& out) {
    r.named(key, names::activelanes, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, Hearts& out) {
    r.named(key, names::hearts, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, FormationType& out) {
    r.named(key, names::formations, out);
}
void read_value(engine::ContentFieldReader& r, std::string_view key, MusicType& out) {
    r.named(key, names::music_types, out);
}

// What a missing required field's message suggests: an enumeration's names.
template <class E, std::size_t N>
std::string one_of(const engine::Named<E> (&table)[N]) {
    std::string out = "one of: ";
    for (std::size_t i = 0; i < N; ++i) out += (i ? ", " : "") + std::string(table[i].name);
    return out;
}
std::string hint(Activelanes) {
    return one_of(names::activelanes);
}
std::string hint(Hearts) {
    return one_of(names::hearts);
}
std::string hint(FormationType) {
    return one_of(names::formations);
}
// Fallback for values that are not enumerations, which have no names to suggest. The overloads
// above win for their own types because a non-template is preferred on an equal match.
template <class T>
std::string hint(const T&) {
    return {};
}

void read_record(engine::ContentFieldReader& r, LevelSpec& level) {
    std::string notes;  // the designer's own notes; the game does not use them
    r.text("notes", notes);

    // The type of each field picks the read_value and hint overloads. A new kind of value in the
    // record therefore needs its own read_value, and a hint as well if it is an enumeration.
    for_each_level_value(level, [&](std::string_view key, auto& value, LevelFieldRule rule) {
        if (rule == LevelFieldRule::required && !r.has(key)) r.missing(key, hint(value));
        read_value(r, key, value);
    });
    for_each_scene_reference([&](std::string_view key, std::string& name) { r.text(key, name); }, level);

    // Without a music type the level plays a random track.
    if (r.has("trackno") && !r.has("musictype"))
        r.report("trackno", "given without a musictype (a level without one plays a random track)");
}

void read_bottles(engine::ContentFieldReader& r, LevelSpec& level) {
    const json* list = r.raw("Shootables_for_CURRENT_lvl");
    if (!list) {
        r.missing("Shootables_for_CURRENT_lvl", "the bottles the level throws, e.g. [\"Red\", \"Green\"]");
    } else if (!list->is_array()) {
        r.report("Shootables_for_CURRENT_lvl", "expected a list of colours, found " + engine::describe(*list));
    } else {
        // A bad entry is reported and skipped while the others are still read. Places count from
        // 0, so a mistake in the second colour is reported under Shootables_for_CURRENT_lvl[1].
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string colour;
            const std::string field = "Shootables_for_CURRENT_lvl[" + std::to_string(i) + "]";
            if (read_colour_name((*list)[i], field, false, r.errors(), colour))
                level.Shootables_for_CURRENT_lvl.push_back(colour);
        }
    }
    // Left out, the level throws every bottle it lists.
    if (!r.has("NoOfShootableBottles"))
        level.NoOfShootableBottles = static_cast<std::int32_t>(level.Shootables_for_CURRENT_lvl.size());
}

// Must run after read_record, which fills isMovableLevel. A moving level needs both fields; a
// still one may have neither, so a forgotten flag is noticed instead of the movement being
// silently ignored.
void read_movement(engine::ContentFieldReader& r, LevelSpec& level) {
    // Presence is asked for separately because the value alone cannot tell a field left out from
    // one given with the default value.
    const bool has_target = r.has("targetpos"), has_speed = r.has("speed");
    r.point("targetpos", level.targetpos);
    r.number("speed", level.speed);
    if (level.isMovableLevel) {
        if (!has_target) r.missing("targetpos", "where a moving formation goes, [x, y]");
        if (!has_speed) r.missing("speed", "how fast a moving formation goes, units per second");
    } else {
        const char* why = "given on a level that does not move (set \"isMovableLevel\": true)";
        if (has_target) r.report("targetpos", why);
        if (has_speed) r.report("speed", why);
    }
}

// Reads one entry of the list and appends it only if the entry caused no mistake. The prefix makes
// its fields appear in messages as, for example, targets[2].colour.
void read_target(const json& object, std::size_t index, engine::ContentErrors& errors, LevelSpec& level) {
    const std::string prefix = "targets[" + std::to_string(index) + "].";
    if (!object.is_object()) {
        errors.add("targets[" + std::to_string(index) + "]",
                   "expected a target {\"colour\": ..., \"lane\": ..., \"y\": ...}, found " + engine::describe(object));
        return;
    }
    engine::ContentFieldReader r(object, errors, prefix);
    // The same error list serves the whole file, so this entry is judged by how far the count
    // rises from here, not by the total.
    const auto before = errors.count();
    TargetSpec target;
    if (const json* colour = r.raw("colour"))
        read_colour_name(*colour, r.field("colour"), true, errors, target.colour);
    else
        r.missing("colour", "Red, Green, Blue or wildcard");

    const bool by_lane = r.has("lane"), by_x = r.has("x");
    // Exactly one of lane and x must be given: both is a mistake, and so is neither.
    if (by_lane && by_x) r.report("x", "give either a lane or an x, not both");
    if (!by_lane && !by_x) r.missing("lane", "a lane 1 to 7, or an x position");
    if (by_lane) {
        std::int32_t lane = 0;
        // Set only when the number could be read, so an unreadable lane stays unset instead of
        // passing for lane 0.
        if (r.integer("lane", lane)) target.lane = lane;
    }
    r.number("x", target.position.x);
    if (!r.has("y")) r.missing("y", "the target's height");
    r.number("y", target.position.y);
    // Has to come before the count is compared, so that anything it reports also keeps the target
    // out.
    r.finish();

    if (errors.count() != before) return;
    // Turns a lane into its x position. A number outside the range, such as 9 with seven lanes,
    // skips the conversion but stays in target.lane, where the later rules check can see it.
    if (target.lane && *target.lane >= 1 && *target.lane <= level_geometry::lane_count)
        target.position.x = level_geometry::lane_x(*target.lane);
    level.targets.push_back(target);
}

void read_targets(engine::ContentFieldReader& r, LevelSpec& level) {
    const json* list = r.raw("targets");
    if (!list) {
        r.missing("targets");
        return;
    }
    if (!list->is_array()) {
        r.report("targets", "expected a list of targets, found " + engine::describe(*list));
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) read_target((*list)[i], i, r.errors(), level);
}

}  // namespace

// These paths are relative to the assets folder.
constexpr const char* music_tracks_file = "music/tracks.json";
constexpr const char* level_folder = "levels";
constexpr const char* tutorials_file = "tutorials/tutorials.json";

std::optional<LevelSpec> parse_level(std::string_view text, const std::string& file, int number,
                                     const MusicTracks& tracks, std::vector<std::string>& errors) {
    engine::ContentErrors problems(errors, file + ": level " + std::to_string(number));
    auto json_value = engine::parse_content_object(text, problems, "one level as a JSON object {...}");
    if (!json_value) return std::nullopt;

    LevelSpec level;
    level.file = file;
    level.number = number;
    engine::ContentFieldReader reader(*json_value, problems);
    // The record goes first because read_movement depends on a flag it sets. The steps after it
    // run even when it found mistakes, so they are all reported together.
    read_record(reader, level);
    read_bottles(reader, level);
    read_movement(reader, level);
    read_targets(reader, level);
    reader.finish();

    // The rules only make sense on fields that were read well.
    if (problems.count() == 0) check_level_rules(level, tracks, problems);
    // Asked again because the rules check may have added mistakes of its own.
    if (problems.count() != 0) return std::nullopt;
    return level;
}

std::optional<MusicTracks> parse_music_tracks(std::string_view text, const std::string& file,
                                              std::vector<std::string>& errors) {
    engine::ContentErrors problems(errors, file);
    auto json_value = engine::parse_content_object(text, problems, "the music lists as a JSON object {...}");
    if (!json_value) return std::nullopt;
    MusicTracks tracks;
    engine::ContentFieldReader reader(*json_value, problems);
    // Reads one list of names; a missing list is a mistake only when it is required. An empty name
    // is refused like a non-string: ["a", "", 3] under Easy keeps "a" and reports Easy[1] and
    // Easy[2].
    auto read_list = [&](const char* key, std::vector<std::string>& out, bool required) {
        const json* list = reader.raw(key);
        if (!list) {
            if (required) reader.missing(key, "a list of track names");
            return;
        }
        if (!list->is_array()) {
            reader.report(key, "expected a list of track names, found " + engine::describe(*list));
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& name = (*list)[i];
            if (name.is_string() && !name.get<std::string>().empty())
                out.push_back(name.get<std::string>());
            else
                problems.add(std::string(key) + "[" + std::to_string(i) + "]",
                             "expected a track name in quotes, found " + engine::describe(name));
        }
    };
    read_list("Easy", tracks.Easy, true);
    read_list("Medium", tracks.Medium, true);
    read_list("Intense", tracks.Intense, true);
    // The one optional list; left out, tracks.Random stays empty.
    read_list("Random", tracks.Random, false);
    reader.finish();
    if (problems.count() != 0) return std::nullopt;
    return tracks;
}

namespace {

// Shared by both loaders below. The relative name finds the file, while messages show its full
// path.
std::optional<MusicTracks> read_music_tracks(const engine::AssetFolder& assets, const std::string& relative,
                                             std::vector<std::string>& errors) {
    auto text = engine::read_content_file(assets, relative, errors);
    if (!text) return std::nullopt;
    return parse_music_tracks(*text, assets.path_of(relative).string(), errors);
}

}  // namespace

std::optional<MusicTracks> load_music_tracks(const engine::AssetFolder& assets, std::vector<std::string>& errors) {
    return read_music_tracks(assets, music_tracks_file, errors);
}

// Treats the file's parent as an asset folder listing that one file, so both loaders share the
// same reading code. For a/music/tracks.json the folder is a/music and the name tracks.json.
std::optional<MusicTracks> load_music_tracks(const fs::path& file, std::vector<std::string>& errors) {
    const std::string name = file.filename().string();
    return read_music_tracks(engine::AssetFolder(file.parent_path(), {name}), name, errors);
}

std::vector<LevelSpec> load_level_files(const engine::AssetFolder& assets, const std::vector<std::string>& files,
                                        const MusicTracks& tracks, std::vector<std::string>& errors) {
    std::vector<LevelSpec> levels;
    // The caller's list may already hold lines, so only growth during this call counts against
    // these files.
    const auto errors_before = errors.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The level number comes from the place in the list, not from the file name. A file that
        // fails still uses up its number, so messages about later files stay right.
        const int number = static_cast<int>(i) + 1;
        const std::string name = assets.path_of(files[i]).string();
        std::string text, error;
        if (!assets.read_text(files[i], text, error, engine::max_content_file_bytes)) {
            errors.push_back(name + ": level " + std::to_string(number) + ": cannot read: " + error);
            // Goes on to the remaining files so that their mistakes are reported in the same run.
            continue;
        }
        if (auto level = parse_level(text, name, number, tracks, errors)) levels.push_back(std::move(*level));
    }
    // One bad file empties the whole result. Dropping only that file would shift the later ones:
    // with the second of three missing, level 3 would sit in the second place.
    if (errors.size() != errors_before) return {};
    return levels;
}

std::vector<LevelSpec> load_level_folder(const fs::path& folder, const MusicTracks& tracks,
                                         std::vector<std::string>& errors) {
    // Whatever is named like a level file is one: a folder, a device or a
    // link to nothing under such a name is refused by name when it is read.
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms report a failure through ec instead of throwing, and an error ends the
    // loop. The extension must match exactly, so 01.JSON is passed over.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path().filename().string());
    if (ec) {
        errors.push_back(folder.string() + ": cannot read the level folder: " + ec.message());
        return {};
    }
    const engine::AssetFolder listed(folder, files);
    // A directory is visited in no set order, so the names are taken back from the AssetFolder;
    // their order there decides the level numbers.
    files = listed.files();
    if (files.empty()) {
        errors.push_back(folder.string() + ": no level files (*.json)");
        return {};
    }
    return load_level_files(listed, files, tracks, errors);
}

std::vector<LevelSpec> load_levels(const engine::AssetFolder& assets, std::vector<std::string>& errors,
                                   TutorialPanels* tutorials) {
    auto tracks = load_music_tracks(assets, errors);
    // No level can be checked without the music lists, so nothing further is read.
    if (!tracks) return {};
    // Without a panel file the game has no tutorials; a level naming one is refused below.
    std::optional<TutorialPanels> panels = TutorialPanels{};
    if (assets.contains(tutorials_file)) {
        auto text = engine::read_content_file(assets, tutorials_file, errors);
        // A panel file that cannot be read or parsed leaves panels unset. The levels are still
        // loaded, which reports their mistakes too, and the result is refused afterwards.
        panels = text ? parse_tutorial_panels(*text, assets.path_of(tutorials_file).string(), errors) : std::nullopt;
    }
    const std::vector<std::string> files = assets.files_in(level_folder, ".json");
    if (files.empty()) {
        errors.push_back(assets.path_of(level_folder).string() + ": no level files (*.json)");
        return {};
    }
    auto levels = load_level_files(assets, files, *tracks, errors);
    // The order of the test matters: panels is looked into only when it is set. If a level file
    // had a mistake, levels is already empty here and an empty list is returned below.
    if (!panels || check_tutorial_names(levels, *panels, errors) != 0) return {};
    // Moved only after the name check, which still needs the panels. The early returns above leave
    // the caller's object untouched.
    if (tutorials) *tutorials = std::move(*panels);
    return levels;
}

std::vector<LevelSpec> load_levels(const fs::path& assets_folder, std::vector<std::string>& errors,
                                   TutorialPanels* tutorials) {
    // The listing is a temporary that lives until this call returns, which is enough because the
    // levels are returned by value.
    return load_levels(engine::AssetFolder::scan(assets_folder), errors, tutorials);
}

}  // namespace game
