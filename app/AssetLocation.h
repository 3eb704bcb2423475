#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AssetFolder.h"

namespace app {

// The install's data folder relative to its programs' folder, as the build
// was configured ("../share" unless told otherwise).
std::filesystem::path installed_data_from_programs();

// The folder of the game's files is the build's or the installed one, found
// from where the program is, never from where it was built:
//  1. --assets DIR, or else $BOTTLE_LANES_ASSETS, when given (only there);
//  2. <program folder>/<data folder>/bottle-lanes/assets: an install, its
//     data folder as seen from its programs' folder as the build chose
//     them ("../share", or "../share/games" for games/ and share/games/);
//  3. <program folder>/../share/bottle-lanes/assets, where the build tree
//     stages them, when that is another place;
//  4. <program folder>/assets (a folder unpacked beside the program);
//  5. bottle-lanes/assets in $XDG_DATA_HOME (~/.local/share), then in each
//     of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
// A folder counts when it holds the build's manifest. On a phone the files
// are inside the package ("").
std::vector<std::filesystem::path> asset_folder_candidates(
    const std::string& flag, const std::filesystem::path& program_folder,
    const std::filesystem::path& data_from_programs = installed_data_from_programs());

// The first candidate that opens; nothing, with every place tried named in
// `error`, when none does.
std::optional<engine::AssetFolder> find_asset_folder(const std::string& flag,
                                                     const std::filesystem::path& program_folder, std::string& error);

// The folder the running program is in (SDL's answer, else the folder of
// `executable`, the program's argv[0]).
std::filesystem::path program_folder(const std::filesystem::path& executable);

}  // namespace app
