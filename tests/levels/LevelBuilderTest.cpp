/*
 * Checks that a level read from JSON text becomes the right objects in a world: a record of the
 * level's values and a formation of targets that bottles can strike. Each test parses the same
 * text, in one case with its movement fields cut out, hands the result to build_level, then
 * inspects the returned object or runs physics on it. The fixture owns the world, the pictures and
 * the list of requested bottles, and its lookups reach back into them. Targets take part in
 * physics once their level is active.
 */
#include <gtest/gtest.h>

#include <map>

#include "levels/LevelBuilder.h"
#include "levels/LevelDatacontainer.h"
#include "levels/LevelFile.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiText.h"
#include "play/Balls.h"
#include "shooter/Move.h"

namespace game {
namespace {

constexpr double frame = 1.0 / 60.0;

// Parse errors become test failures but do not stop the test; a refused text gives a default
// LevelSpec. The file name and the number 5 passed here come back in "Level 5" and in the expected
// log lines.
LevelSpec read(const std::string& text) {
    MusicTracks tracks;
    tracks.Easy = {"a", "b"};
    std::vector<std::string> errors;
    auto level = parse_level(text, "levels/05.json", 5, tracks, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return level.value_or(LevelSpec{});
}

// The one red combo takes three hits, which two red targets and a wildcard just cover.
// NoOfShootableBottles and MysteryBottleCount are left out, so the record must show their
// defaults.
const char* moving_level = R"({
    "activelanes": "three", "heart": "No_hearts", "formation": "Combo1Formation",
    "Shootables_for_CURRENT_lvl": ["Red", "Blue"],
    "_Combo1count": 1, "_Combo1Score": 10, "CoinsOnLevelComplete": 7, "BottleSwitch": true,
    "comboPipecolorR": "#ff0000ff", "musictype": "Easy", "trackno": 1,
    "combo1text": "RedText", "_Combo1": "RedPicture", "_FakeCombo": "Nowhere",
    "isMovableLevel": true, "targetpos": [0, -2.5], "speed": 0.05,
    "targets": [
        {"colour": "Red", "lane": 3, "y": 0.5},
        {"colour": "Red", "lane": 3, "y": 1.0},
        {"colour": "wildcard", "lane": 5, "y": 0.5},
        {"colour": "Blue", "x": 0.05, "y": 1.5}
    ]
})";

// A thrown bottle: a small dynamic body going straight up that notes what it strikes.
class Striker : public engine::Behaviour {
public:
    // Hits are kept in order, repeats included, so comparing with a one-name list also proves that
    // nothing else was struck.
    std::vector<std::string> struck;
    void on_collision_enter(const engine::Collision2D& c) override {
        if (c.other) struck.push_back(c.other->name());
    }
};

struct LevelBuilding : ::testing::Test {
    engine::World world;
    // Sprites point at these two images, so a test can tell by address which picture a target got.
    engine::Image red_art{6, 11}, wild_art{6, 11};
    engine::GameObject* red_text_holder = nullptr;
    engine::GameObject* red_picture = nullptr;
    std::vector<std::string> bottles_asked;

    void SetUp() override {
        world.log().set_echo(false);
        world.build([&] {
            red_text_holder = &world.create("RedText");
            red_text_holder->add<engine::UiText>("0/1");
            red_picture = &world.create("RedPicture");
        });
    }

    // The lambdas capture the fixture's address, so the lookups must not be used after it is gone.
    // A colour other than wildcard gets red_art, which is why the blue target is expected to carry
    // the red picture.
    LevelLookups lookups() {
        LevelLookups l;
        l.target_sprite = [this](std::string_view colour) {
            return engine::Sprite(colour == "wildcard" ? &wild_art : &red_art);
        };
        l.bottle = [this](std::string_view colour) {
            bottles_asked.emplace_back(colour);
            BottleTemplate t;
            t.recipe = {std::string(colour) + " bottle", [](engine::GameObject&) {}};
            t.tag = std::string(colour);
            return t;
        };
        l.object = [this](std::string_view name) { return engine::ObjectHandle(world.find_by_name(name, true)); };
        l.text = [this](std::string_view name) -> engine::Ref<engine::UiText> {
            engine::GameObject* o = world.find_by_name(name, true);
            return o ? o->get<engine::UiText>() : nullptr;
        };
        return l;
    }

    // Creates the bottle at rest at y -2, lets one tick pass, then sends it up at 12 units a
    // second. At that speed a target at y 0.5 is about 13 frames away, well within a run of 40.
    // The world owns the returned object.
    engine::GameObject& throw_up(float x) {
        engine::GameObject* bottle = nullptr;
        world.build([&] {
            bottle = &world.create("thrown");
            bottle->set_local_position({x, -2.0f, 0});
            auto& body = bottle->add<engine::Rigidbody2D>(engine::BodyType::Dynamic);
            body.bullet = true;
            bottle->add<engine::BoxCollider2D>(engine::Vec2{0.1875f, 0.34f});
            bottle->add<Striker>();
        });
        world.tick(frame);
        bottle->get<engine::Rigidbody2D>()->set_velocity({0, 12});
        return *bottle;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(frame);
    }
};

TEST_F(LevelBuilding, RecordHoldsTheFileValuesAndTheScenesThings) {
    auto& level = build_level(world, read(moving_level), lookups());
    EXPECT_EQ(level.name(), "Level 5");
    EXPECT_FALSE(level.active_self()) << "levels wait inactive until the loader shows one";
    const auto* record = level.get<LevelDatacontainer>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->activelanes, Activelanes::three);
    EXPECT_EQ(record->heart, Hearts::No_hearts);
    EXPECT_EQ(record->formation, FormationType::Combo1Formation);
    EXPECT_EQ(record->musictype, MusicType::Easy);
    EXPECT_EQ(record->trackno, 1);
    EXPECT_EQ(record->_Combo1count, 1);
    EXPECT_EQ(record->_Combo1Score, 10);
    EXPECT_EQ(record->CoinsOnLevelComplete, 7);
    EXPECT_TRUE(record->BottleSwitch);
    EXPECT_TRUE(record->isMovableLevel);
    // Absent from the text, so this is the default. NoOfShootableBottles below likewise comes from
    // the length of the bottle list.
    EXPECT_EQ(record->MysteryBottleCount, 2);
    EXPECT_EQ(record->comboPipecolorR, engine::Color::from_rgba8(255, 0, 0));
    EXPECT_EQ(record->NoOfShootableBottles, 2);
    ASSERT_EQ(record->Shootables_for_CURRENT_lvl.size(), 2u);
    EXPECT_EQ(record->Shootables_for_CURRENT_lvl[0].tag, "Red");
    EXPECT_EQ(record->Shootables_for_CURRENT_lvl[1].recipe.name, "Blue bottle");
    // One request per listed bottle, in the list's order; the targets ask for none.
    EXPECT_EQ(bottles_asked, (std::vector<std::string>{"Red", "Blue"}));

    EXPECT_EQ(record->combo1text.get(), red_text_holder->get<engine::UiText>());
    EXPECT_EQ(record->_Combo1.get(), red_picture);
    EXPECT_FALSE(record->combo2text) << "not named in the file";
    EXPECT_FALSE(record->_FakeCombo) << "named, but not in the scene";
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Warning,
                                       "levels/05.json: level 5: _FakeCombo: the scene has "
                                       "nothing named \"Nowhere\""),
              1u);
}

TEST_F(LevelBuilding, TargetsAreChildZeroWithTagsBodiesAndPlaces) {
    auto& level = build_level(world, read(moving_level), lookups(), nullptr, true);
    EXPECT_TRUE(level.active_in_hierarchy());
    ASSERT_GE(level.child_count(), 1u);
    engine::GameObject* formation = level.child(0);
    EXPECT_EQ(formation->name(), "Targets");
    // Stops the test on a wrong count, because the loop below reads children 0 to 3 by index.
    ASSERT_EQ(formation->child_count(), 4u);

    struct Expected {
        const char* name;
        const char* tag;
        engine::Vec2 at;
        const engine::Image* art;
    };
    // Order follows the file, and the number in a name counts per colour. Lane centres stand
    // 0.3125 apart with lane 4 at zero, so lane 3 gives (3 - 4) * 0.3125 = -0.3125 and lane 5
    // gives 0.3125.
    const Expected expected[] = {
        {"Red 1", "Red", {-0.3125f, 0.5f}, &red_art},
        {"Red 2", "Red", {-0.3125f, 1.0f}, &red_art},
        {"wildcard 1", "wildcard", {0.3125f, 0.5f}, &wild_art},
        {"Blue 1", "Blue", {0.05f, 1.5f}, &red_art},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::GameObject* t = formation->child(i);
        const Expected& e = expected[i];
        EXPECT_EQ(t->name(), e.name);
        EXPECT_EQ(t->tag(), e.tag);
        EXPECT_EQ(t->world_position(), (engine::Vec3{e.at, 0})) << e.name;
        EXPECT_NE(t->get<Balls>(), nullptr) << e.name;
        ASSERT_NE(t->get<engine::SpriteRenderer>(), nullptr);
        EXPECT_EQ(t->get<engine::SpriteRenderer>()->sprite.image, e.art);
        ASSERT_NE(t->get<engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(t->get<engine::Rigidbody2D>()->type, engine::BodyType::Kinematic);
        ASSERT_NE(t->get<engine::BoxCollider2D>(), nullptr);
        EXPECT_FALSE(t->get<engine::BoxCollider2D>()->is_trigger);
        EXPECT_EQ(t->get<engine::BoxCollider2D>()->size, (engine::Vec2{6 / 32.0f, 11 / 32.0f}));
    }
}

TEST_F(LevelBuilding, MovingFormationCarriesItsTargetAndSpeed) {
    auto& level = build_level(world, read(moving_level), lookups());
    const auto* move = level.child(0)->get<Move>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->targetpos, (engine::Vec2{0, -2.5f}));
    EXPECT_FLOAT_EQ(move->speed, 0.05f);

    level.set_active(true);
    EXPECT_EQ(move->orignalpos, (engine::Vec3{0, 0, 0})) << "the formation starts at the level's origin";

    std::string still = moving_level;
    const std::string movement = R"("isMovableLevel": true, "targetpos": [0, -2.5], "speed": 0.05,)";
    // The three movement fields go together, because a targetpos on a still level is refused. If
    // this wording and moving_level drift apart, find returns npos and erase throws, so the test
    // cannot pass on an unchanged text.
    still.erase(still.find(movement), movement.size());
    auto& other = build_level(world, read(still), lookups());
    EXPECT_EQ(other.child(0)->get<Move>(), nullptr);
}

TEST_F(LevelBuilding, ThrownBottleStrikesTheLowestTargetOfItsLane) {
    build_level(world, read(moving_level), lookups(), nullptr, true);
    auto& bottle = throw_up(-0.3125f);
    run(40);
    // Red 2 hangs half a unit higher in the same lane; its absence here shows that the lower
    // target stopped the throw.
    EXPECT_EQ(bottle.get<Striker>()->struck, (std::vector<std::string>{"Red 1"}));

    // At x 0 the bottle covers -0.094 to 0.094 and the blue target -0.044 to 0.144, so they meet.
    // The targets in lanes 3 and 5 begin about 0.219 from the centre and are missed.
    auto& off_centre = throw_up(0.0f);  // the blue one stands a little right of the centre
    run(40);
    EXPECT_EQ(off_centre.get<Striker>()->struck, (std::vector<std::string>{"Blue 1"}));
}

TEST_F(LevelBuilding, TargetsOfAnInactiveLevelCannotBeStruck) {
    auto& level = build_level(world, read(moving_level), lookups());
    EXPECT_TRUE(world.physics().objects_at({-0.3125f, 0.5f}).empty());
    // No tick runs before the next query, so physics must know the colliders as soon as set_active
    // returns.
    level.set_active(true);
    auto found = world.physics().objects_at({-0.3125f, 0.5f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Red 1");
}

TEST_F(LevelBuilding, WithoutLookupsTheLevelStillStands) {
    auto& level = build_level(world, read(moving_level), LevelLookups{});
    const auto* record = level.get<LevelDatacontainer>();
    ASSERT_EQ(record->Shootables_for_CURRENT_lvl.size(), 2u) << "one entry per bottle, so the count stays true";
    EXPECT_EQ(record->Shootables_for_CURRENT_lvl[1].tag, "Blue");
    EXPECT_FALSE(record->combo1text);
    // A bottle that cannot be found is logged as an error, while a scene name that cannot be found
    // is a warning.
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error,
                                       "levels/05.json: level 5: Shootables_for_CURRENT_lvl: "
                                       "the scene has no Red bottle"),
              1u);
    const auto* collider = level.child(0)->child(0)->get<engine::BoxCollider2D>();
    EXPECT_EQ(collider->size, (engine::Vec2{6 / 32.0f, 11 / 32.0f})) << "a bottle's size without its picture";
}

TEST_F(LevelBuilding, LevelsGoUnderTheirParent) {
    engine::GameObject* holder = nullptr;
    world.build([&] { holder = &world.create("Levels"); });
    auto& level = build_level(world, read(moving_level), lookups(), holder);
    EXPECT_EQ(level.parent(), holder);
    EXPECT_EQ(holder->child(0), &level);
}

}  // namespace
}  // namespace game
