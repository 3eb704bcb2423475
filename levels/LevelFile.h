#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelSpec.h"
#include "platform/storage/AssetFolder.h"

// The level files: one JSON object per level in <assets>/levels/, played in
// file-name order (01.json, 02.json, ...), checked against the music lists
// in <assets>/music/tracks.json. docs/levels.md describes every field.
//
// Every mistake is reported as one line naming the file, the level and the
// field, for example
//   assets/levels/03.json: level 3: targets[2].colour: unknown colour "Purple"
namespace game {

struct TutorialPanels;

// One level file's text. `file` names it in messages and `number` is its
// place in play order (1-based). Returns nothing when it has mistakes.
std::optional<LevelSpec> parse_level(std::string_view text, const std::string& file, int number,
                                     const MusicTracks& tracks, std::vector<std::string>& errors);

// The music lists' text: {"Easy": [...], "Medium": [...], "Intense": [...], "Random": [...]}.
std::optional<MusicTracks> parse_music_tracks(std::string_view text, const std::string& file,
                                              std::vector<std::string>& errors);
// The music lists of the assets, "music/tracks.json".
std::optional<MusicTracks> load_music_tracks(const engine::AssetFolder& assets, std::vector<std::string>& errors);
// The same from a file of a folder made by hand (<folder>/music/tracks.json).
std::optional<MusicTracks> load_music_tracks(const std::filesystem::path& file, std::vector<std::string>& errors);

// `files` of `assets`, in that order (level 1 first), checked against
// `tracks`. All of them, or none when any one has a mistake.
std::vector<LevelSpec> load_level_files(const engine::AssetFolder& assets, const std::vector<std::string>& files,
                                        const MusicTracks& tracks, std::vector<std::string>& errors);

// Every *.json file in a folder made by hand (tools and tests), in
// file-name order, checked against `tracks`. All of them, or none.
std::vector<LevelSpec> load_level_folder(const std::filesystem::path& folder, const MusicTracks& tracks,
                                         std::vector<std::string>& errors);

// The game's levels from the assets: levels/*.json as the manifest lists
// them, checked against music/tracks.json and the tutorial panels of
// tutorials/tutorials.json, which go to `tutorials` when asked for. All of
// them, or none.
std::vector<LevelSpec> load_levels(const engine::AssetFolder& assets, std::vector<std::string>& errors,
                                   TutorialPanels* tutorials = nullptr);
// The same from a folder made by hand, listed first.
std::vector<LevelSpec> load_levels(const std::filesystem::path& assets_folder, std::vector<std::string>& errors,
                                   TutorialPanels* tutorials = nullptr);

}  // namespace game
