/*
 * Holds the designers' guide and the game's geometry constants to the same lane and bottle
 * numbers, so that neither can change alone. The guide is read as one text, each pattern pulls a
 * single number out of its prose, and the table of lane centres is compared cell by cell.
 * Rewording a matched sentence fails the test just as changing its number does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "levels/LevelGeometry.h"

namespace game {
namespace {

namespace geo = level_geometry;

// The designers' guide, with its typographic minus signs made plain.
std::string guide() {
    std::ifstream in(std::filesystem::path(BL_SOURCE_DIR) / "docs" / "levels.md");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // The sign is three bytes in UTF-8, hence the 3; the patterns and std::stof know only the
    // ASCII minus. Each pass removes one sign, so the loop ends.
    for (std::size_t at; (at = text.find("\u2212")) != std::string::npos;) text.replace(at, 3, "-");
    return text;
}

// The first capture of `pattern` in the guide, read as a number.
float number_after(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) {
        ADD_FAILURE() << "the guide no longer says: " << pattern;
        // NAN equals nothing, so the caller's comparison fails as well.
        return NAN;
    }
    return std::stof(m[1].str());
}

// A designer placing targets by the guide gets levels the game accepts.
TEST(LevelGuide, GivesTheLaneGeometryTheGameChecks) {
    const std::string text = guide();
    EXPECT_EQ(number_after(text, R"(A lane is (\d+)/32 = )") / 32, geo::lane_width);
    EXPECT_EQ(number_after(text, R"(A lane is \d+/32 = ([\d.]+) world units)"), geo::lane_width);
    EXPECT_EQ(number_after(text, R"(x = \(lane - 4\) × ([\d.]+))"), geo::lane_width);
    EXPECT_EQ(number_after(text, R"(within ([\d.]+) of the lane's centre)"), geo::max_off_centre);
    EXPECT_EQ(number_after(text, R"(the lanes run from y = (-?[\d.]+))"), geo::lane_bottom);
    EXPECT_EQ(number_after(text, R"(\(the character's\s+end\) to y = ([\d.]+))"), geo::lane_top);
    EXPECT_EQ(number_after(text, R"(art pixels, ([\d.]+) × )"), geo::bottle_width);
    EXPECT_EQ(number_after(text, R"(art pixels, [\d.]+ × ([\d.]+) units)"), geo::bottle_height);
    EXPECT_EQ(number_after(text, R"(Its height, from (-?[\d.]+))"), geo::lowest_target_y);
    EXPECT_NEAR(number_after(text, R"(Its height, from -?[\d.]+ \([^)]*\) to ([\d.]+))"), geo::highest_target_y,
                0.005f);

    std::smatch row;
    ASSERT_TRUE(std::regex_search(text, row, std::regex(R"(\| x \|([^\n]*)\|)")));
    std::vector<float> xs;
    // A named copy, because the iterators below point into it; a temporary would be gone before
    // the loop ran.
    const std::string cells = row[1].str();
    const std::regex number(R"(-?[\d.]+)");
    for (auto it = std::sregex_iterator(cells.begin(), cells.end(), number); it != std::sregex_iterator(); ++it)
        xs.push_back(std::stof(it->str()));
    // Stops here on a wrong count, since the loop below indexes xs by lane: lane 1 reads xs[0].
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(geo::lane_count));
    for (int lane = 1; lane <= geo::lane_count; ++lane)
        EXPECT_EQ(xs[static_cast<std::size_t>(lane - 1)], geo::lane_x(lane)) << "lane " << lane;
}

}  // namespace
}  // namespace game
