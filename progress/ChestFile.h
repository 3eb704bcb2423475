#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AssetFolder.h"

// How long the timed chest stays closed after an opening, from
// <assets>/chest.json: {"mstoWait": 10800000} (milliseconds). Mistakes name
// the file and the field, as the level files do.
namespace game {

inline constexpr std::int32_t longest_chest_wait_ms = 7 * 24 * 3600 * 1000;  // a week

std::optional<std::int32_t> parse_chest_wait(std::string_view text, const std::string& file,
                                             std::vector<std::string>& errors);
// <assets_folder>/chest.json.
std::optional<std::int32_t> load_chest_wait(const engine::AssetFolder& assets, std::vector<std::string>& errors);
std::optional<std::int32_t> load_chest_wait(const std::filesystem::path& assets_folder,
                                            std::vector<std::string>& errors);

}  // namespace game
