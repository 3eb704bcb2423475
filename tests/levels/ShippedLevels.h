#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelFile.h"

namespace game::test {

inline const std::filesystem::path shipped_assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

// The game's own levels, every mistake in them a test failure.
inline std::vector<LevelSpec> shipped_levels() {
    std::vector<std::string> errors;
    auto levels = load_levels(shipped_assets, errors);
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(errors.empty()) << all;
    return levels;
}

}  // namespace game::test
