/*
 * Tests the reading of level files, music lists and level folders by feeding in text or real files
 * and comparing the messages that come back. Many of the text tests start from one good level held
 * as a JSON value, change the part they are about and dump it to text again, so a refusal can be
 * laid to that change. A table of such changes runs through one parameterised test, which looks
 * for a message naming the file, the level and the field. The folder tests write files under a
 * TempFolder held by their fixture and load the whole folder in one call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "levels/LevelFile.h"
#include "levels/LevelGeometry.h"
#include "tests/progress/TempFolder.h"

namespace game {
namespace {

using nlohmann::json;

// The list lengths matter to the tests below. Medium has three tracks, so trackno 2 in the good
// level is the last valid index and 3 is the first one refused. Easy has two, which makes trackno
// 1 valid in EveryFieldIsRead. Intense has to stay empty for the EmptyMusicList case.
MusicTracks test_tracks() {
    MusicTracks t;
    t.Easy = {"e0", "e1"};
    t.Medium = {"m0", "m1", "m2"};
    t.Intense = {};
    return t;
}

// A small good level: three lanes, one red and one green combo.
json good_level() {
    // A combo takes three hits, so one red and one green combo need six, exactly the number of
    // targets: two Red plus the wildcard, and three Green. The tests address targets by index, 0
    // to 2 in the row at y 0.4 and 3 to 5 in the row at 0.85, each row in lanes 3, 4, 5.
    // Reordering or adding targets here shifts the paths and the sums expected further down.
    // NoOfShootableBottles is left out, so the two listed bottles set it.
    return json::parse(R"({
        "activelanes": "three",
        "heart": "two_hearts",
        "formation": "Combo1_Combo2formation",
        "Shootables_for_CURRENT_lvl": ["Red", "Green"],
        "_Combo1count": 1,
        "_Combo2count": 1,
        "musictype": "Medium",
        "trackno": 2,
        "targets": [
            {"colour": "Red", "lane": 3, "y": 0.4},
            {"colour": "Red", "lane": 4, "y": 0.4},
            {"colour": "wildcard", "lane": 5, "y": 0.4},
            {"colour": "Green", "lane": 3, "y": 0.85},
            {"colour": "Green", "lane": 4, "y": 0.85},
            {"colour": "Green", "lane": 5, "y": 0.85}
        ]
    })");
}

// Reads the text as level 3 of levels/03.json, which is why the expected messages begin with
// "levels/03.json: level 3: ". Every call also checks that a level comes back exactly when there
// are no errors, so a test that only looks at the messages still covers the result.
std::vector<std::string> parse_errors(const std::string& text) {
    std::vector<std::string> errors;
    auto level = parse_level(text, "levels/03.json", 3, test_tracks(), errors);
    EXPECT_EQ(level.has_value(), errors.empty()) << "a refused level says why, a good one says nothing";
    return errors;
}

// Puts each message on its own indented line for a failure text; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// The baseline for the tests that alter the good level: if this one fails, their failures say
// little, because the level was already refused before their change.
TEST(LevelFile, GoodLevelReadsWithoutComplaint) {
    EXPECT_TRUE(parse_errors(good_level().dump()).empty());
}

// One way to spoil the good level. The change works on a copy made for that case, so cases cannot
// affect each other. The field is the full path as the message prints it, such as
// "targets[2].colour", and the fragment may come from anywhere in the message.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> change;
    std::string field;     // the field the message must name
    std::string fragment;  // and a part of what it says
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of BrokenCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

// One change may draw more than one complaint, so the case passes if at least one message both
// begins with the expected head and contains the fragment. For LaneZero the head is
// "levels/03.json: level 3: targets[0].lane: ". Calling rfind with position 0 matches only at the
// very start of the message.
TEST_P(BrokenLevel, IsRefusedWithFileLevelAndField) {
    const BrokenCase& c = GetParam();
    json level = good_level();
    c.change(level);
    auto errors = parse_errors(level.dump(2));
    const std::string head = "levels/03.json: level 3: " + c.field + ": ";
    bool found = false;
    for (const auto& e : errors) found = found || (e.rfind(head, 0) == 0 && e.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << "wanted \"" << head << "..." << c.fragment << "...\", got:" << joined(errors);
}

// The JSON library turns a braced list into an object when every element is a pair that starts
// with a string, so this yields {"colour": ..., "lane": ..., "y": ...} and not a list of lists.
json target(const char* colour, int lane, float y) {
    return {{"colour", colour}, {"lane", lane}, {"y", y}};
}

// Each row gives a test name, a change to the good level, the field to be named and a piece of the
// message. A change should leave the rest of the level valid, or set the other fields it needs, so
// that the complaint looked for is the one under test.
const BrokenCase broken_cases[] = {
    {"UnknownTargetColour", [](json& l) { l["targets"][2]["colour"] = "Purple"; }, "targets[2].colour",
     "unknown colour \"Purple\" (one of: Red, Green, Blue, wildcard)"},
    {"ColourInTheWrongCase", [](json& l) { l["targets"][0]["colour"] = "red"; }, "targets[0].colour",
     "did you mean \"Red\"?"},
    {"UnknownLanesName", [](json& l) { l["activelanes"] = "Three"; }, "activelanes", "did you mean \"three\"?"},
    {"UnknownHeartMode", [](json& l) { l["heart"] = "lots"; }, "heart",
     "one of: No_hearts, two_hearts, cant_use_hearts"},
    {"UnknownFormation", [](json& l) { l["formation"] = 3; }, "formation", "expected a text in quotes, found 3"},
    {"UnknownMusicType", [](json& l) { l["musictype"] = "Loud"; }, "musictype", "unknown value \"Loud\""},
    {"MissingLanes", [](json& l) { l.erase("activelanes"); }, "activelanes", "missing (one of: one, Two"},
    {"MissingTargets", [](json& l) { l.erase("targets"); }, "targets", "missing"},
    {"NoTargets", [](json& l) { l["targets"] = json::array(); }, "targets", "no targets"},
    {"TargetsNotAList", [](json& l) { l["targets"] = 4; }, "targets", "expected a list of targets"},
    {"TargetNotAnObject", [](json& l) { l["targets"][1] = "Red"; }, "targets[1]", "expected a target"},
    {"LaneTheLevelDoesNotOpen", [](json& l) { l["targets"][1]["lane"] = 6; }, "targets[1].lane",
     "lane 6 is not open in a \"three\" level (open: 3, 4, 5)"},
    {"OuterLaneInAFiveLevel",
     [](json& l) {
         // A "Five" level opens lanes 2 to 6, so the targets in lanes 3 to 5 stay valid and only
         // lane 7 is refused.
         l["activelanes"] = "Five";
         l["targets"][1]["lane"] = 7;
     },
     "targets[1].lane", "lane 7 is not open in a \"Five\" level (open: 2, 3, 4, 5, 6)"},
    {"LaneZero", [](json& l) { l["targets"][0]["lane"] = 0; }, "targets[0].lane", "0 is not a lane (1 to 7)"},
    {"LaneEight", [](json& l) { l["targets"][0]["lane"] = 8; }, "targets[0].lane", "8 is not a lane"},
    {"LaneAndX", [](json& l) { l["targets"][0]["x"] = 0.0; }, "targets[0].x", "either a lane or an x"},
    {"NeitherLaneNorX", [](json& l) { l["targets"][0].erase("lane"); }, "targets[0].lane", "missing"},
    {"XBetweenLanes",
     [](json& l) {
         // Replacing the whole target drops its lane, since a lane together with an x is a mistake
         // of its own. Lane centres are 0.3125 apart with lane 4 at 0, so 0.2 falls between lane 4
         // and lane 5 at 0.3125, too far from either centre.
         l["targets"][0] = {{"colour", "Red"}, {"x", 0.2}, {"y", 0.4}};
     },
     "targets[0].x", "does not stand inside a lane"},
    {"XInAClosedLane",
     [](json& l) {
         // -0.625 is two steps of 0.3125 left of lane 4, the exact centre of lane 2. The place in
         // the lane is therefore good, and only the lane being closed in a "three" level is at
         // fault.
         l["targets"][0] = {{"colour", "Red"}, {"x", -0.625}, {"y", 0.4}};
     },
     "targets[0].x", "-0.625 is in lane 2, which a \"three\" level does not open (open: 3, 4, 5)"},
    {"TargetTooLow", [](json& l) { l["targets"][0]["y"] = -1.3; }, "targets[0].y", "too near the end line"},
    {"TargetTooHigh", [](json& l) { l["targets"][3]["y"] = 2.5; }, "targets[3].y", "past the top of the lanes"},
    {"TargetsOverlap", [](json& l) { l["targets"][3]["y"] = 0.6; }, "targets[3]", "overlaps targets[0]"},
    {"SamePlaceTwice", [](json& l) { l["targets"].push_back(target("Red", 4, 0.4f)); }, "targets[6]",
     "overlaps targets[1]"},
    {"TargetColourNeverThrown", [](json& l) { l["targets"][5]["colour"] = "Blue"; }, "targets[5].colour",
     "\"Blue\" can never be hit: the level throws only Red, Green"},
    {"MoreBottlesThanListed", [](json& l) { l["NoOfShootableBottles"] = 3; }, "NoOfShootableBottles",
     "3 is more than the 2 bottles in Shootables_for_CURRENT_lvl"},
    {"OneBottle", [](json& l) { l["NoOfShootableBottles"] = 1; }, "NoOfShootableBottles", "1 is too few"},
    {"NoBottle", [](json& l) { l["NoOfShootableBottles"] = 0; }, "NoOfShootableBottles", "0 is too few"},
    {"MoreThanTheShooterHolds",
     [](json& l) {
         // The count is not given, so it is taken from the list's length. Four listed bottles
         // exceed the three slots, and the message names NoOfShootableBottles although the file
         // never mentions it.
         l["Shootables_for_CURRENT_lvl"] = {"Red", "Green", "Blue", "Red"};
     },
     "NoOfShootableBottles", "4 is more than the shooter's 3 bottle slots"},
    {"EmptyBottleList", [](json& l) { l["Shootables_for_CURRENT_lvl"] = json::array(); }, "Shootables_for_CURRENT_lvl",
     "no bottles listed"},
    {"WildcardBottle", [](json& l) { l["Shootables_for_CURRENT_lvl"][1] = "wildcard"; },
     "Shootables_for_CURRENT_lvl[1]", "unknown colour \"wildcard\" (one of: Red, Green, Blue)"},
    {"TrackPastTheList", [](json& l) { l["trackno"] = 3; }, "trackno",
     "3 is out of range: the Medium list has 3 tracks (0 to 2)"},
    {"EmptyMusicList",
     [](json& l) {
         // With no tracks in the list, no trackno could be valid, so the complaint goes to
         // musictype and not to the index 0.
         l["musictype"] = "Intense";
         l["trackno"] = 0;
     },
     "musictype", "the Intense music list has no tracks"},
    {"TrackWithoutMusicType", [](json& l) { l.erase("musictype"); }, "trackno", "given without a musictype"},
    {"NegativeTrack", [](json& l) { l["trackno"] = -1; }, "trackno", "-1 is negative"},
    {"MovingWithoutTargetpos",
     [](json& l) {
         // The speed is given so that targetpos is the only field a moving level still lacks.
         l["isMovableLevel"] = true;
         l["speed"] = 0.1;
     },
     "targetpos", "missing"},
    {"MovingWithoutSpeed",
     [](json& l) {
         // The counterpart of the case above: the point is given, and the speed is what is
         // missing.
         l["isMovableLevel"] = true;
         l["targetpos"] = {0, -2};
     },
     "speed", "missing"},
    {"MovingAtSpeedZero",
     [](json& l) {
         // A speed that is present but zero gets a different message from a missing one.
         l["isMovableLevel"] = true;
         l["targetpos"] = {0, -2};
         l["speed"] = 0;
     },
     "speed", "does not move the formation"},
    {"TargetposOnAStillLevel",
     [](json& l) {
         // isMovableLevel is left out and defaults to false, so a targetpos has nothing to act on
         // and is refused instead of ignored.
         l["targetpos"] = {0, -2};
     },
     "targetpos", "given on a level that does not move"},
    {"TargetposNotAPoint",
     [](json& l) {
         // Three numbers where a point takes two; the speed is valid, so the length of the list is
         // the only fault.
         l["isMovableLevel"] = true;
         l["targetpos"] = {0, -2, 1};
         l["speed"] = 0.1;
     },
     "targetpos", "expected a point [x, y]"},
    {"NegativeCoins", [](json& l) { l["CoinsOnLevelComplete"] = -1; }, "CoinsOnLevelComplete", "-1 is negative"},
    {"NegativeScore", [](json& l) { l["_Combo2Score"] = -5; }, "_Combo2Score", "-5 is negative"},
    {"NegativeCount", [](json& l) { l["_Combo3count"] = -1; }, "_Combo3count", "-1 is negative"},
    {"FractionalCount", [](json& l) { l["_Combo1count"] = 1.5; }, "_Combo1count", "expected a whole number"},
    {"CountTooLarge", [](json& l) { l["CoinsOnLevelComplete"] = 5000000000LL; }, "CoinsOnLevelComplete", "too large"},
    {"MoreCombosThanTargets",
     [](json& l) {
         // Three combos at three hits each need 9 targets and the level has 6. This is the check
         // on the total, before it matters which colours the targets have.
         l["_Combo1count"] = 2;
         l["_Combo2count"] = 1;
     },
     "targets", "the combos asked for need 9 hits, but the level has only 6 targets"},
    {"ColourShortEvenWithTheWildcard",
     [](json& l) {
         // The total stays at 6 targets, so the sum of hits is still met. Green needs 3 and only
         // targets[5] is left, which makes it 2 short, and the single wildcard cannot cover both.
         l["targets"][3]["colour"] = "Red";
         l["targets"][4]["colour"] = "Red";
     },
     "targets", "the combos need 2 more Green targets than the level has, and only 1 wildcard can stand in"},
    {"ComboColourNeverThrown",
     [](json& l) {
         // All targets become Red as well, wildcard included, so that no target complains about a
         // colour that is never thrown. What remains is a Green combo that no bottle can make.
         l["Shootables_for_CURRENT_lvl"] = {"Red", "Red"};
         for (auto& t : l["targets"]) t["colour"] = "Red";
     },
     "_Combo2count", "the level asks for Green combos but throws only Red, Red"},
    {"NoComboAtAll",
     [](json& l) {
         // Both counts the good level sets go to zero and _Combo3count is not given, so the level
         // asks for nothing; the message names all three fields together.
         l["_Combo1count"] = 0;
         l["_Combo2count"] = 0;
     },
     "_Combo1count, _Combo2count, _Combo3count", "no combo at all"},
    {"FormationOfOneWithTwoColours", [](json& l) { l["formation"] = "Combo1Formation"; }, "formation",
     "\"Combo1Formation\" shows 1 combo kind, but the level asks for 2"},
    {"FormationOfThreeWithTwoColours", [](json& l) { l["formation"] = "Combo1_2_3_formation"; }, "formation",
     "shows 3 combo kinds, but the level asks for 2"},
    {"TutorialWithoutPanel", [](json& l) { l["ShowTutorial"] = true; }, "TutorialPaneltoShow",
     "missing (ShowTutorial is true)"},
    {"MysteryBottleThatNeverShows",
     [](json& l) {
         // The level asks for 1 + 1 = 2 combos, so a mystery bottle due after 3 could not appear.
         l["MysteryBottle"] = true;
         l["MysteryBottleCount"] = 3;
     },
     "MysteryBottleCount", "3 is more than the 2 combos the level asks for"},
    {"FlagAsText", [](json& l) { l["BottleSwitch"] = "yes"; }, "BottleSwitch", "expected true or false, found \"yes\""},
    {"ShortColour", [](json& l) { l["comboPipecolorR"] = "#12345"; }, "comboPipecolorR",
     "expected a colour \"#rrggbbaa\" or \"#rrggbb\""},
    {"ColourWithoutHash", [](json& l) { l["comboPipecolorG"] = "3ac25aff"; }, "comboPipecolorG", "expected a colour"},
    {"NameNotText", [](json& l) { l["combo1text"] = 1; }, "combo1text", "expected a text in quotes"},
    {"UnknownField", [](json& l) { l["activelane"] = "three"; }, "activelane", "unknown field"},
    {"UnknownTargetField", [](json& l) { l["targets"][4]["color"] = "Green"; }, "targets[4].color", "unknown field"},
};

// The case name becomes part of the test name, in place of a running index. GoogleTest demands
// that these names be unique, not empty and made of letters, digits and underscores only, so a new
// row has to follow that.
INSTANTIATE_TEST_SUITE_P(LevelFile, BrokenLevel, ::testing::ValuesIn(broken_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, BadJsonNamesTheLineAndColumn) {
    // The literal breaks off at the line break after "tru". The column is that of the last
    // character before the break: two spaces, "heart" in quotes up to column 9, the colon at 10, a
    // space, then t, r, u at 12 to 14. The line break itself is shown as <U+000A>, which keeps the
    // message on one line.
    auto errors = parse_errors("{\n  \"activelanes\": \"three\",\n  \"heart\": tru\n}");
    EXPECT_EQ(errors, (std::vector<std::string>{"levels/03.json: level 3: bad JSON at line 3, column 14: syntax error "
                                                "while parsing value - invalid literal; last read: '\"heart\": "
                                                "tru<U+000A>'"}));
    // The comma after 2 stands at column 17, and the closing bracket at 18 is where a value was
    // expected. The column restarts at 1 after the line break.
    errors = parse_errors("{\"heart\": \"two_hearts\",\n\"targets\": [1, 2,]}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("levels/03.json: level 3: bad JSON at line 2, column 18: ", 0), 0u) << errors[0];
}

TEST(LevelFile, FieldGivenTwiceIsNamedByItsPath) {
    // The second y comes before the second heart in the text, and the messages keep that order.
    // The level also lacks fields such as activelanes, yet only the two repeats are listed: a
    // repeated field ends the reading before the fields are checked.
    auto errors = parse_errors(R"({"heart": "No_hearts", "targets": [{"colour": "Red"}, {"y": 1, "y": 2}],
                                   "heart": "two_hearts"})");
    EXPECT_EQ(errors, (std::vector<std::string>{"levels/03.json: level 3: targets[1].y: given twice",
                                                "levels/03.json: level 3: heart: given twice"}));
}

// Nesting deep enough to exhaust the stack of a recursive printer, anywhere
// in a content file, is refused before it is parsed.
TEST(LevelFile, DeepNestingIsRefusedWherePutInAFile) {
    // 70000 levels are far past the limit of 64. The third text below never closes its brackets,
    // and still the depth is reported and not the missing end.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    for (const std::string& text :
         {"{\"notes\": " + deep + "}", "{\"targets\": [" + deep + "]}", "{\"targets\": " + std::string(70000, '[')}) {
        auto errors = parse_errors(text);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("levels/03.json: level 3: lists and objects nested deeper than 64 levels at line 1, "
                                  "column ",
                                  0),
                  0u)
            << errors[0];
    }
    // The music lists go through the same depth check, but their messages carry only the file
    // name, with no level number.
    std::vector<std::string> errors;
    EXPECT_FALSE(parse_music_tracks("{\"Easy\": " + deep + "}", "tracks.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("tracks.json: lists and objects nested deeper than 64", 0), 0u) << errors[0];
    // Brackets inside texts are only text.
    json level = good_level();
    // 200 brackets would break the limit of 64 if they were counted, so this fails if the depth
    // check stops tracking quotes.
    level["notes"] = std::string(200, '[');
    EXPECT_TRUE(parse_errors(level.dump()).empty());
}

// The parser would take a NUL byte for the end of the file and quietly
// drop whatever the designer wrote after it.
TEST(LevelFile, ANulByteIsRefusedNotTakenForTheEnd) {
    // The length is given explicitly because a C string "\0" would append nothing.
    const std::string nul(1, '\0');
    // The text before the NUL byte is a complete good level, so a reader that stopped there would
    // accept the file with no message at all.
    auto errors = parse_errors(good_level().dump() + nul + "{\"heart\": 5}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("levels/03.json: level 3: a NUL byte at line 1, column ", 0), 0u) << errors[0];
    errors.clear();
    // Here nothing follows the NUL byte, and it is refused all the same.
    EXPECT_FALSE(parse_music_tracks(R"({"Easy": [], "Medium": [], "Intense": []})" + nul, "tracks.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("tracks.json: a NUL byte", 0), 0u) << errors[0];
}

// A number too large for the game is named by its file, level and field.
TEST(LevelFile, ANumberTooLargeNamesItsField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A double ends near 1.8e308, so each of these exponents overflows while the JSON is being
    // parsed. The texts lack most fields of a level, but the overflow ends the reading first and
    // is the only message. In targetpos it is the second element that is too large, hence the
    // index 1.
    for (const Case& c : {Case{R"({"heart": "two_hearts", "speed": 1e400})", "speed"},
                          Case{R"({"targets": [{"y": 1}, {"colour": "Red", "y": -1e400}]})", "targets[1].y"},
                          Case{R"({"targetpos": [1, 1e999]})", "targetpos[1]"}}) {
        auto errors = parse_errors(c.text);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(
            errors[0].rfind(std::string("levels/03.json: level 3: ") + c.field + ": number overflow parsing '", 0), 0u)
            << errors[0];
    }
}

// A whole-number field holds up to the largest count the game keeps; one
// more is refused.
TEST(LevelFile, AWholeNumberMayReachTheLargestTheGameKeeps) {
    struct Case {
        long long coins;
        bool refused;
    };
    // 2147483647 is the largest signed 32-bit value. The two cases sit on either side of that
    // limit, so an off-by-one in the check or a wrapped conversion shows up.
    for (const Case c : {Case{2147483647LL, false}, Case{2147483648LL, true}}) {
        SCOPED_TRACE(c.coins);
        json level = good_level();
        level["CoinsOnLevelComplete"] = c.coins;
        std::vector<std::string> errors;
        auto read = parse_level(level.dump(), "levels/03.json", 3, test_tracks(), errors);
        ASSERT_EQ(read.has_value(), !c.refused) << joined(errors);
        if (read) {
            EXPECT_EQ(read->CoinsOnLevelComplete, 2147483647);
        } else {
            ASSERT_EQ(errors.size(), 1u) << joined(errors);
            EXPECT_EQ(errors[0], "levels/03.json: level 3: CoinsOnLevelComplete: 2147483648 is too large");
        }
    }
}

// A wrong value is quoted in its message, but never at length.
TEST(LevelFile, MessagesQuoteLongValuesShort) {
    json level = good_level();
    // Three oversized pieces, each on its own route into a message: a long text as a wrong value,
    // a list where a text belongs, and a long key that is unknown. The list is described by its
    // length, "a list of 1000 values", and its contents are not printed.
    level["heart"] = std::string(5000, 'h');
    level["targets"][0]["colour"] = json::array();
    for (int i = 0; i < 1000; ++i) level["targets"][0]["colour"].push_back(i);
    level[std::string(3000, 'k')] = 1;
    auto errors = parse_errors(level.dump());
    ASSERT_EQ(errors.size(), 3u) << joined(errors);
    for (const std::string& e : errors) EXPECT_LT(e.size(), 200u) << e;
    EXPECT_NE(joined(errors).find("found a list of 1000 values"), std::string::npos) << joined(errors);

    // A key may hold any character; each mistake stays one line.
    errors = parse_errors(R"({"targets": [{"l\nane": 1, "colour": "Red\u0000", "y": 1}]})");
    ASSERT_GE(errors.size(), 3u);
    errors.erase(errors.begin(), errors.end() - 3);  // the fields the level lacks come first
    EXPECT_EQ(errors, (std::vector<std::string>{
                          R"(levels/03.json: level 3: targets[0].colour: unknown colour "Red\u0000" (one of: Red, )"
                          R"(Green, Blue, wildcard))",
                          R"(levels/03.json: level 3: targets[0].lane: missing (a lane 1 to 7, or an x position))",
                          R"(levels/03.json: level 3: targets[0].l\nane: unknown field)",
                      }));
}

TEST(LevelFile, SomethingOtherThanAnObjectIsRefused) {
    // The text is valid JSON, so it passes the parser and is refused for its kind. One message is
    // enough; the fields are not listed as missing.
    auto errors = parse_errors("[1, 2]");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "levels/03.json: level 3: expected one level as a JSON object {...}, found array");
}

TEST(LevelFile, EveryMistakeOfAFileIsListedAtOnce) {
    json level = good_level();
    // Three unrelated mistakes in different parts of the level give exactly three messages. With
    // targets[0] spoiled, only one Red target and one wildcard are left for a red combo of three
    // hits, but no further complaint about that shortage is expected.
    level["heart"] = "many";
    level["targets"][0]["colour"] = "Pink";
    level["BottleSwitch"] = 1;
    EXPECT_EQ(parse_errors(level.dump()).size(), 3u);
}

// Every field of the format, read into the LevelSpec.
TEST(LevelFile, EveryFieldIsRead) {
    // The values satisfy the rules between fields as well: three combos need 9 hits and there are
    // 9 targets, with 3 Red, 2 Green plus the wildcard, and 3 Blue. The two Green targets in lane
    // 2 are 0.35 apart and do not overlap. Anyone adding a field here has to keep those sums.
    const char* text = R"({
        "notes": "a test level",
        "BottleSwitch": true,
        "CoinsOnLevelComplete": 12,
        "combo1text": "R text", "combo2text": "G text", "combo3text": "B text",
        "comboPipecolorR": "#ff000080", "comboPipecolorG": "#00ff00", "comboPipecolorB": "#0000FFff",
        "_Combo1count": 1, "_Combo2count": 1, "_Combo3count": 1,
        "_Combo1Score": 10, "_Combo2Score": 20, "_Combo3Score": 30,
        "FakeComboScore": 99,
        "FakeComboname": "Rainbow",
        "_Combo1": "Pic1", "_Combo2": "Pic2", "_Combo3": "Pic3", "_FakeCombo": "PicF",
        "isMovableLevel": true,
        "targetpos": [0.5, -2.25],
        "speed": 0.08,
        "ShowTutorial": true,
        "TutorialPaneltoShow": "Tutorial 1",
        "MysteryBottle": true,
        "MysteryBottleCount": 1,
        "NoOfShootableBottles": 3,
        "Shootables_for_CURRENT_lvl": ["Blue", "Red", "Green"],
        "activelanes": "Seven",
        "heart": "cant_use_hearts",
        "formation": "Combo1_2_3_formation",
        "musictype": "Easy",
        "trackno": 1,
        "targets": [
            {"colour": "Red", "lane": 1, "y": 0.5},
            {"colour": "Red", "lane": 7, "y": 0.5},
            {"colour": "Red", "x": 0.05, "y": 2.0},
            {"colour": "Green", "lane": 2, "y": -1.2},
            {"colour": "Green", "lane": 2, "y": -0.85},
            {"colour": "wildcard", "lane": 3, "y": 1},
            {"colour": "Blue", "lane": 5, "y": 1},
            {"colour": "Blue", "lane": 6, "y": 1},
            {"colour": "Blue", "lane": 6, "y": 1.5}
        ]
    })";
    std::vector<std::string> errors;
    auto read = parse_level(text, "levels/07.json", 7, test_tracks(), errors);
    ASSERT_TRUE(read) << joined(errors);
    const LevelSpec& l = *read;
    EXPECT_EQ(l.file, "levels/07.json");
    EXPECT_EQ(l.number, 7);
    EXPECT_TRUE(l.BottleSwitch);
    EXPECT_EQ(l.CoinsOnLevelComplete, 12);
    EXPECT_EQ(l.combo1text, "R text");
    EXPECT_EQ(l.combo2text, "G text");
    EXPECT_EQ(l.combo3text, "B text");
    // The three colours cover the accepted spellings: eight digits with alpha 0x80 = 128, six
    // digits with alpha defaulting to 255, and capital and small digits mixed.
    EXPECT_EQ(l.comboPipecolorR, engine::Color::from_rgba8(255, 0, 0, 128));
    EXPECT_EQ(l.comboPipecolorG, engine::Color::from_rgba8(0, 255, 0, 255));
    EXPECT_EQ(l.comboPipecolorB, engine::Color::from_rgba8(0, 0, 255, 255));
    EXPECT_EQ((std::array{l._Combo1count, l._Combo2count, l._Combo3count}), (std::array{1, 1, 1}));
    EXPECT_EQ((std::array{l._Combo1Score, l._Combo2Score, l._Combo3Score}), (std::array{10, 20, 30}));
    EXPECT_EQ(l.FakeComboScore, 99);
    EXPECT_EQ(l.FakeComboname, "Rainbow");
    EXPECT_EQ((std::array{l._Combo1, l._Combo2, l._Combo3, l._FakeCombo}),
              (std::array<std::string, 4>{"Pic1", "Pic2", "Pic3", "PicF"}));
    EXPECT_TRUE(l.isMovableLevel);
    // 0.5 and -2.25 are exact in binary and can be compared directly. 0.08 is not, so the speed is
    // compared with a small tolerance.
    EXPECT_EQ(l.targetpos, (engine::Vec2{0.5f, -2.25f}));
    EXPECT_FLOAT_EQ(l.speed, 0.08f);
    EXPECT_TRUE(l.ShowTutorial);
    EXPECT_EQ(l.TutorialPaneltoShow, "Tutorial 1");
    EXPECT_TRUE(l.MysteryBottle);
    EXPECT_EQ(l.MysteryBottleCount, 1);
    EXPECT_EQ(l.NoOfShootableBottles, 3);
    // The bottles keep the order of the file; sorting them by colour would fail here.
    EXPECT_EQ(l.Shootables_for_CURRENT_lvl, (std::vector<std::string>{"Blue", "Red", "Green"}));
    EXPECT_EQ(l.activelanes, Activelanes::Seven);
    EXPECT_EQ(l.heart, Hearts::cant_use_hearts);
    EXPECT_EQ(l.formation, FormationType::Combo1_2_3_formation);
    EXPECT_EQ(l.musictype, MusicType::Easy);
    EXPECT_EQ(l.trackno, 1);

    ASSERT_EQ(l.targets.size(), 9u);
    EXPECT_EQ(l.targets[0].colour, "Red");
    // 0 is not a lane, so value_or(0) makes a target without a lane fail the comparison instead of
    // throwing. Lane 1 lies three steps of 0.3125 left of the middle, at -0.9375, and lane 7 as
    // far to the right.
    EXPECT_EQ(l.targets[0].lane.value_or(0), 1);
    EXPECT_EQ(l.targets[0].position, (engine::Vec2{-0.9375f, 0.5f}));
    EXPECT_EQ(l.targets[1].position, (engine::Vec2{0.9375f, 0.5f}));
    // A target placed by x keeps its exact x and has no lane, although 0.05 lies within lane 4.
    EXPECT_FALSE(l.targets[2].lane);
    EXPECT_EQ(l.targets[2].position, (engine::Vec2{0.05f, 2.0f}));
    EXPECT_EQ(l.targets[5].colour, "wildcard");
    EXPECT_EQ(l.targets[5].position, (engine::Vec2{-0.3125f, 1.0f}));
}

TEST(LevelFile, LeftOutFieldsTakeTheirDefaults) {
    std::vector<std::string> errors;
    json level = good_level();
    // Both fields go together, because a trackno without a musictype is refused.
    level.erase("musictype");
    level.erase("trackno");
    auto read = parse_level(level.dump(), "x.json", 1, test_tracks(), errors);
    ASSERT_TRUE(read) << joined(errors);
    EXPECT_EQ(read->NoOfShootableBottles, 2) << "the list's length";
    EXPECT_EQ(read->MysteryBottleCount, 2);
    EXPECT_EQ(static_cast<int>(read->musictype), 0) << "no list: a random track";
    EXPECT_EQ(read->comboPipecolorR, engine::Color::clear());
    EXPECT_FALSE(read->BottleSwitch);
    EXPECT_FALSE(read->isMovableLevel);
    EXPECT_EQ(read->combo1text, "");
}

TEST(LevelFile, TargetsMayStandAnywhereInsideTheirLane) {
    json level = good_level();
    // The farthest a bottle's centre can move from the lane's centre with the whole bottle still
    // inside. The test places one bottle at the left limit of lane 3 and one at the right limit of
    // lane 5, and both limits count as inside. Moving the second another 0.01 pushes it over the
    // edge.
    const float edge = (level_geometry::lane_width - level_geometry::bottle_width) / 2;
    level["targets"][0] = {{"colour", "Red"}, {"x", level_geometry::lane_x(3) - edge}, {"y", 0.4}};
    level["targets"][2] = {{"colour", "wildcard"}, {"x", level_geometry::lane_x(5) + edge}, {"y", 0.4}};
    EXPECT_TRUE(parse_errors(level.dump()).empty());
    level["targets"][2]["x"] = level_geometry::lane_x(5) + edge + 0.01f;
    EXPECT_FALSE(parse_errors(level.dump()).empty()) << "a bottle hanging over the lane's edge";
}

TEST(LevelFile, TargetsTouchingEachOtherDoNotOverlap) {
    json level = good_level();
    // targets[0] stands in the same lane at y 0.4, so the two bottles meet exactly edge to edge.
    // The overlap check has to let this distance through, while the 0.2 between them in the
    // TargetsOverlap case is refused.
    level["targets"][3]["y"] = 0.4 + level_geometry::bottle_height;
    EXPECT_TRUE(parse_errors(level.dump()).empty());
}

TEST(LevelFile, WildcardsMakeUpForAShortColour) {
    json level = good_level();
    // Red now has 2 targets and Green 2, each one short of the 3 it needs, and the two wildcards
    // fill one gap each. Compare ColourShortEvenWithTheWildcard, where a single wildcard faces a
    // gap of two.
    level["targets"][4]["colour"] = "wildcard";  // green: 2 left, 2 wildcards
    EXPECT_TRUE(parse_errors(level.dump()).empty());
}

// --- The music lists.

TEST(MusicTracksFile, ReadsTheListsAndRefusesMistakes) {
    std::vector<std::string> errors;
    // Random is an accepted key and may repeat a track from another list, while Loud in the text
    // below is an unknown field.
    auto tracks = parse_music_tracks(R"({"Easy": ["a"], "Medium": ["b", "c"], "Intense": [], "Random": ["a"]})",
                                     "tracks.json", errors);
    ASSERT_TRUE(tracks) << joined(errors);
    EXPECT_EQ(tracks->Medium, (std::vector<std::string>{"b", "c"}));
    // A list that is there but empty differs from no list: Intense gives a list of size 0, and the
    // value 0, which stands for no named list, gives a null pointer.
    EXPECT_EQ(tracks->list(MusicType::Intense)->size(), 0u);
    EXPECT_EQ(tracks->list(MusicType{0}), nullptr);

    errors.clear();
    // The messages follow the order of the known fields, Easy, Medium, Intense, and unknown fields
    // come last. Intense is reported although the text never mentions it.
    EXPECT_FALSE(parse_music_tracks(R"({"Easy": ["a", 3], "Medium": "b", "Loud": []})", "tracks.json", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "tracks.json: Easy[1]: expected a track name in quotes, found 3",
                          "tracks.json: Medium: expected a list of track names, found \"b\"",
                          "tracks.json: Intense: missing (a list of track names)",
                          "tracks.json: Loud: unknown field",
                      }));
}

// --- Folders.

void write(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once. It creates the file only, so the folder has to exist already.
    std::ofstream(path) << text;
}

// GoogleTest builds a new fixture for each test. The level folder is a subfolder named "levels"
// because load_levels is given its parent and looks for the levels there, beside "music".
struct LevelFolder : ::testing::Test {
    TempFolder temp;
    std::filesystem::path folder() const { return temp.path() / "levels"; }
    void SetUp() override { std::filesystem::create_directories(folder()); }
};

TEST_F(LevelFolder, LevelsComeInFileNameOrder) {
    json second = good_level();
    second["CoinsOnLevelComplete"] = 2;
    json first = good_level();
    first["CoinsOnLevelComplete"] = 1;
    // 02.json is written first, so the order of creation cannot produce the expected result by
    // chance. The coin counts tell which file ended up at which place, and readme.txt must not
    // count as a level.
    write(folder() / "02.json", second.dump());
    write(folder() / "01.json", first.dump());
    write(folder() / "readme.txt", "not a level");
    std::vector<std::string> errors;
    auto levels = load_level_folder(folder(), test_tracks(), errors);
    ASSERT_EQ(levels.size(), 2u) << joined(errors);
    EXPECT_EQ(levels[0].CoinsOnLevelComplete, 1);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[1].number, 2);
    EXPECT_EQ(levels[1].file, (folder() / "02.json").string());
}

TEST_F(LevelFolder, OneBrokenLevelStopsThemAll) {
    write(folder() / "01.json", good_level().dump());
    json broken = good_level();
    broken["targets"][2]["colour"] = "Purple";
    write(folder() / "02.json", broken.dump());
    write(folder() / "03.json", "{");
    std::vector<std::string> errors;
    // The good 01.json is not returned either: the result is all levels or none. Reading still
    // goes on past the first broken file, so the mistakes of 02.json and 03.json arrive together.
    EXPECT_TRUE(load_level_folder(folder(), test_tracks(), errors).empty());
    ASSERT_EQ(errors.size(), 2u);
    const std::string f = folder().string();
    EXPECT_EQ(errors[0], f + "/02.json: level 2: targets[2].colour: unknown colour \"Purple\" (one of: Red, Green, "
                             "Blue, wildcard)");
    EXPECT_EQ(errors[1].rfind(f + "/03.json: level 3: bad JSON at line 1, column 1: ", 0), 0u) << errors[1];
}

// Something named like a level file that is not a file stops the game
// with its name, instead of leaving a level out unseen.
TEST_F(LevelFolder, WhatIsNotAFileIsRefusedByName) {
    write(folder() / "01.json", good_level().dump());
    std::filesystem::create_directory(folder() / "02.json");
    std::filesystem::create_symlink(folder() / "gone.json", folder() / "03.json");
    // Reading /dev/zero never reaches an end, and opening a named pipe waits for a writer. The
    // kind of file therefore has to be checked before it is opened; otherwise this test would hang
    // and not fail.
    std::filesystem::create_symlink("/dev/zero", folder() / "04.json");
    ASSERT_EQ(::mkfifo((folder() / "05.json").c_str(), 0600), 0);
    std::vector<std::string> errors;
    EXPECT_TRUE(load_level_folder(folder(), test_tracks(), errors).empty());
    const std::string f = folder().string();
    // The link to nothing sorts in too: it is listed by the folder.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  f + "/02.json: level 2: cannot read: cannot read " + f + "/02.json: it is a folder, not a file",
                  f + "/03.json: level 3: cannot read: cannot read " + f +
                      "/03.json: it is a link to a file that does not exist",
                  f + "/04.json: level 4: cannot read: cannot read " + f + "/04.json: it is a device, not a file",
                  f + "/05.json: level 5: cannot read: cannot read " + f + "/05.json: it is a named pipe, not a file",
              }));
}

TEST_F(LevelFolder, AnEmptyOrMissingFolderIsAMistake) {
    std::vector<std::string> errors;
    // The folder exists but is empty, which gets a different message from the folder below that
    // does not exist. Neither may pass as a game with zero levels.
    EXPECT_TRUE(load_level_folder(folder(), test_tracks(), errors).empty());
    EXPECT_EQ(errors, (std::vector<std::string>{folder().string() + ": no level files (*.json)"}));
    errors.clear();
    EXPECT_TRUE(load_level_folder(temp.path() / "nowhere", test_tracks(), errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read the level folder"), std::string::npos);
}

TEST_F(LevelFolder, TheGamesLevelsNeedTheMusicLists) {
    write(folder() / "01.json", good_level().dump());
    std::vector<std::string> errors;
    // The level itself is good, but its trackno cannot be checked without the music lists, so none
    // is returned and the missing list file is the only message.
    EXPECT_TRUE(load_levels(temp.path(), errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind((temp.path() / "music" / "tracks.json").string() + ": cannot read", 0), 0u);

    std::filesystem::create_directories(temp.path() / "music");
    // Medium needs at least three tracks here because the good level asks for trackno 2. With two,
    // the level would be refused as out of range.
    write(temp.path() / "music" / "tracks.json", R"({"Easy": [], "Medium": ["a", "b", "c"], "Intense": []})");
    errors.clear();
    EXPECT_EQ(load_levels(temp.path(), errors).size(), 1u) << joined(errors);
}

}  // namespace
}  // namespace game
