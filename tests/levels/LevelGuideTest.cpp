#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "levels/LevelGeometry.h"
#include "levels/LevelSpec.h"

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

// One row of the guide's field tables: the field it describes and its
// "value" column (empty where the table has none).
struct GuideRow {
    std::string value;
};

// The rows of the field tables under "## Fields" (a table whose first column
// is "field"), by field, leaving out the targets' own fields.
std::map<std::string, GuideRow> guide_fields(const std::string& text) {
    const auto from = text.find("\n## Fields");
    const auto to = text.find("\n### Targets", from);
    std::istringstream in(text.substr(from, to - from));
    std::map<std::string, GuideRow> rows;
    bool in_field_table = false;
    const std::regex name(R"(`([A-Za-z_0-9]+)`)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| field |", 0) == 0) {
            in_field_table = true;
            continue;
        }
        if (line.rfind("|", 0) != 0) in_field_table = false;
        if (!in_field_table || line.rfind("|---", 0) == 0) continue;
        const auto first = line.find('|', 1);
        const auto second = line.find('|', first + 1);
        const std::string names = line.substr(1, first - 1);
        const bool has_value = line.find("| meaning |") == std::string::npos && second != std::string::npos;
        for (auto it = std::sregex_iterator(names.begin(), names.end(), name); it != std::sregex_iterator(); ++it)
            rows[(*it)[1].str()] = {has_value ? line.substr(first + 1, second - first - 1) : std::string()};
    }
    return rows;
}

// The guide's field tables list what the record's list declares, each field
// marked required and held to 0 or more as the game checks it.
TEST(LevelGuide, ListsEveryFieldOfTheRecordAsTheGameReadsIt) {
    const auto rows = guide_fields(guide());
    std::set<std::string> declared = {"Shootables_for_CURRENT_lvl", "targetpos", "speed"};
    LevelSpec level;
    for_each_level_value(level, [&](std::string_view field, const auto&, LevelFieldRule rule) {
        declared.emplace(field);
        const auto row = rows.find(std::string(field));
        if (row == rows.end()) {
            ADD_FAILURE() << "the guide has no row for " << field;
            return;
        }
        const std::string& value = row->second.value;
        EXPECT_EQ(value.find("*required*") != std::string::npos, rule == LevelFieldRule::required)
            << field << ": " << value;
        const bool not_negative = value.find("≥ 0") != std::string::npos || value.find("from 0") != std::string::npos;
        EXPECT_EQ(not_negative, rule == LevelFieldRule::not_negative) << field << ": " << value;
    });
    for_each_scene_reference([&](std::string_view field, const std::string&) { declared.emplace(field); }, level);
    std::set<std::string> documented;
    for (const auto& [field, row] : rows) documented.insert(field);
    EXPECT_EQ(documented, declared);
}

}  // namespace
}  // namespace game
