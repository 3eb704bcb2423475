#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AssetFolder.h"

namespace engine {

// A level or the music lists fit in a few kilobytes, the largest content
// file in a few more; a file this large is not one, and reading it whole
// would only cost memory.
inline constexpr std::uintmax_t max_content_file_bytes = 4u << 20;

// The whole text of a content file, or nothing with one line
// "<file>: cannot read: <why>" added to `errors` (for a file that is not
// there, cannot be read or is larger than max_content_file_bytes).
std::optional<std::string> read_content_file(const std::filesystem::path& file, std::vector<std::string>& errors);
// The same for a file of the game's assets (read by their manifest).
std::optional<std::string> read_content_file(const AssetFolder& assets, std::string_view file,
                                             std::vector<std::string>& errors);

}  // namespace engine
