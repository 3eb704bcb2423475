#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelFile.h"

namespace game {

// The music lists the game ships, so the fuzzed levels meet the real checks
// of their music fields.
inline MusicTracks shipped_music_tracks() {
    std::vector<std::string> errors;
    std::optional<MusicTracks> tracks =
        load_music_tracks(std::filesystem::path(BL_SOURCE_DIR) / "assets/music/tracks.json", errors);
    return tracks.value_or(MusicTracks{});
}

// What the fuzzer and the corpus replay hold the level reader to: it takes
// a level or refuses it, never both or neither, and every mistake is one line
// that names the file and the level. The music lists' reader likewise.
inline std::optional<std::string> level_file_problem(std::string_view text) {
    static const MusicTracks tracks = shipped_music_tracks();
    std::vector<std::string> errors;
    const std::optional<LevelSpec> level = parse_level(text, "fuzz.json", 1, tracks, errors);
    if (level.has_value() != errors.empty()) return "a level both taken and refused, or refused without a reason";
    for (const std::string& line : errors) {
        if (line.rfind("fuzz.json: level 1: ", 0) != 0) return "a mistake that does not name its place: " + line;
        if (line.find('\n') != std::string::npos) return "a mistake over more than one line: " + line;
    }
    errors.clear();
    const std::optional<MusicTracks> lists = parse_music_tracks(text, "tracks.json", errors);
    if (lists.has_value() != errors.empty()) return "music lists both taken and refused, or refused without a reason";
    for (const std::string& line : errors)
        if (line.rfind("tracks.json: ", 0) != 0) return "a music list mistake that does not name its file: " + line;
    return std::nullopt;
}

}  // namespace game
