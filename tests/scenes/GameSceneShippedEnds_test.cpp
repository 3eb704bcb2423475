#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "play/Match.h"
#include "puzzle/MiniPuzzle.h"
#include "shooter/MouseInputs.h"

namespace game::test {
namespace {

const std::filesystem::path shipped = std::filesystem::path(BL_SOURCE_DIR) / "assets/levels";

// The 3-star line of each level, as the table of docs/levels.md gives it.
std::map<int, std::vector<std::string>> lines_of_the_guide() {
    std::ifstream page(std::filesystem::path(BL_SOURCE_DIR) / "docs/levels.md");
    const std::regex row(R"(^\| (\d+) \|[^|]*\|[^|]*\|[^|]*\|[^|]*\|[^|]*\|[^|]*\|[^|]*\| ([0-9s ]+) \|)");
    std::map<int, std::vector<std::string>> out;
    std::smatch m;
    for (std::string line; std::getline(page, line);) {
        if (!std::regex_search(line, m, row)) continue;
        std::istringstream moves(m[2].str());
        for (std::string move; moves >> move;) out[std::stoi(m[1].str())].push_back(move);
    }
    return out;
}

// The first and the last of the shipped levels, played as a player would,
// to their end screens.
class ShippedEnds : public GameSceneFixture {
protected:
    // Frames until the throw has landed and the puzzle has judged it.
    void settle() {
        const auto* input = world.find_first<MouseInputs>(true);
        const auto* puzzle = world.find_first<MiniPuzzle>(true);
        for (int frame = 0; frame < 240; ++frame) {
            run(1);
            const bool busy = world.find_first<Match>() || input->moving() || input->cooling_down() ||
                              input->kept_throws() > 0 || puzzle->evaluating();
            if (!busy) return;
        }
    }
    // A move of a line as docs/levels.md writes it: "ss5" presses the
    // next-bottle switch twice, then throws up lane 5.
    void play(const std::string& move) {
        for (char c : move) {
            if (c == 's') {
                tap_at(world.find_by_name("Next Bottle Switch")->world_position().xy());
                continue;
            }
            tap_lane(c - '0');
            settle();
        }
    }
    void click(const char* name) { world.find_by_name(name, true)->get<engine::Button>()->click(); }
};

// Level 1 teaches the throw first: its panel stops the field until it is
// closed; three throws up the one lane win it.
TEST_F(ShippedEnds, TheFirstLevelTeachesTheThrowAndIsWonWithThreeThrows) {
    open(shipped, 0);
    run_seconds(1.5);
    engine::GameObject* panel = world.find_by_name("ThrowTutorial", true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->active_in_hierarchy());
    click("Close Button");
    run(2);
    for (const char* move : {"4", "4", "4"}) play(move);
    run_seconds(1.0);
    EXPECT_TRUE(gm().level_complete());
    EXPECT_EQ(gm().completion_stars(), 3);
    EXPECT_TRUE(world.find_by_name("LevelCompletePanel", true)->active_in_hierarchy());
}

// A new player from level 1 on: each level that brings in something new
// shows its panel first; closed, the level's line wins it with 3 stars, and
// Next opens the following level.
TEST_F(ShippedEnds, TheTeachingLevelsPlayInOrderEachWithItsPanel) {
    std::vector<std::string> errors;
    const auto levels = load_levels(std::filesystem::path(BL_SOURCE_DIR) / "assets", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto lines = lines_of_the_guide();
    open(shipped, 0);
    for (int number = 1; number <= 19; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelSpec& level = levels[static_cast<std::size_t>(number - 1)];
        run_seconds(1.5);
        if (level.ShowTutorial) {
            engine::GameObject* panel = world.find_by_name(level.TutorialPaneltoShow, true);
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->active_in_hierarchy());
            panel->find_child("Box")->find_child("Close Button")->get<engine::Button>()->click();
            run(2);
        }
        ASSERT_TRUE(lines.count(number));
        for (const std::string& move : lines.at(number)) play(move);
        run_seconds(1.0);
        ASSERT_TRUE(gm().level_complete());
        EXPECT_EQ(gm().completion_stars(), 3);
        click("Next Button");
        run_seconds(0.5);
    }
}

// The last level, played by the line of docs/levels.md, ends on the
// level-complete panel; going on says every level is finished.
TEST_F(ShippedEnds, TheLastLevelIsWonAndTheFinaleFollows) {
    const auto lines = lines_of_the_guide();
    ASSERT_TRUE(lines.count(60));
    open(shipped, 59);
    run_seconds(1.5);
    for (const std::string& move : lines.at(60)) play(move);
    run_seconds(1.0);
    ASSERT_TRUE(gm().level_complete());
    EXPECT_EQ(gm().completion_stars(), 3);
    click("Next Button");
    run(1);
    EXPECT_TRUE(world.find_by_name("FinishedPanel", true)->active_in_hierarchy());
}

}  // namespace
}  // namespace game::test
