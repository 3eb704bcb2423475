#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The whole text of a content file, or nothing with one line
// "<file>: cannot read: <why>" added to `errors`.
std::optional<std::string> read_content_file(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace game
