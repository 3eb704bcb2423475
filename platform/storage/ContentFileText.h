#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AssetFolder.h"

namespace engine {

// The whole text of a content file, or nothing with one line
// "<file>: cannot read: <why>" added to `errors`.
std::optional<std::string> read_content_file(const std::filesystem::path& file, std::vector<std::string>& errors);
// The same for a file of the game's assets (read by their manifest).
std::optional<std::string> read_content_file(const AssetFolder& assets, std::string_view file,
                                             std::vector<std::string>& errors);

}  // namespace engine
