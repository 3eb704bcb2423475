#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AssetFolder.h"

namespace app {

// The folder of the game's files is the build's or the installed one, found
// from where the program is, never from where it was built:
//  1. --assets DIR, or else $BOTTLE_LANES_ASSETS, when given (only there);
//  2. <program folder>/../share/bottle-lanes/assets (an install, or the
//     build tree, which stages its assets so);
//  3. <program folder>/assets (a folder unpacked beside the program);
//  4. bottle-lanes/assets in $XDG_DATA_HOME (~/.local/share), then in each
//     of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
// A folder counts when it holds the build's manifest. On a phone the files
// are inside the package ("").
std::vector<std::filesystem::path> asset_folder_candidates(const std::string& flag,
                                                           const std::filesystem::path& program_folder);

// The first candidate that opens; nothing, with every place tried named in
// `error`, when none does.
std::optional<engine::AssetFolder> find_asset_folder(const std::string& flag,
                                                     const std::filesystem::path& program_folder, std::string& error);

// The folder the running program is in (SDL's answer, else the folder of
// `executable`, the program's argv[0]).
std::filesystem::path program_folder(const std::filesystem::path& executable);

}  // namespace app
