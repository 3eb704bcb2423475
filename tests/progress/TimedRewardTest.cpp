/*
 * Checks a chest that opens again after a waiting period, using a clock that moves only when a
 * test moves it. A press on the chest stores the clock's ticks as text under "LastChestOpen3", and
 * later frames work out the countdown from that value. Device holds the store and the clock, and
 * ChestRun is one world built on them, so a second ChestRun on the same Device acts as a restart.
 * The last test covers the separate pickup effects of the same component.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/services/AudioSource.h"
#include "platform/services/SilentAudio.h"
#include "platform/storage/Clock.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/TimedReward.h"

namespace game::test {
namespace {

// What outlives a run of the game: the settings store and the device clock.
struct Device {
    // Declared before the settings, which are built with it; members are initialised in this
    // order.
    engine::Log log;
    engine::SettingsStore settings = engine::SettingsStore::in_memory(log);
    engine::FixedClock clock;
};

// One run of the game with the chest on its button and timer text,
// waiting `wait_ms` between openings.
struct ChestRun {
    // The world keeps pointers into `device`, so the device has to outlive the run. The wait is in
    // milliseconds: 5000 is five seconds.
    explicit ChestRun(Device& device, float wait_ms = 5000) {
        world.log().set_echo(false);
        // The services are in place before the build and the first frame, after which the tests
        // expect the stored time to have been read.
        world.services().settings = &device.settings;
        world.services().clock = &device.clock;
        world.build([&] {
            auto& chest_object = world.create("Chest");
            button = &chest_object.add<engine::Button>();
            text = &world.create("Timer", &chest_object).add<engine::UiText>();
            chest = &world.create("TimedReward").add<TimedReward>();
            chest->TimedRewardButton = button;
            chest->timertext = text;
            chest->mstoWait = wait_ms;
        });
        frame();
    }
    // Draws a frame without moving the device clock, so the time left changes only through
    // advance_seconds().
    void frame() { world.tick(1.0 / 60.0); }

    engine::World world;
    engine::Button* button = nullptr;
    engine::UiText* text = nullptr;
    TimedReward* chest = nullptr;
};

TEST(TimedReward, CountdownShowsTheTimeLeftToTheNearestSecondNeverSixty) {
    // Seconds are rounded to a whole number before being split, so a carry reaches the larger
    // units: 59.5 becomes 60 and shows as 0h:01m:00s, and 3599.5 becomes a full hour. 3909.2 gives
    // 3909 = 3600 + 5 * 60 + 9. Negative time shows as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3600, "1h:00m:00s"},    {3909.2f, "1h:05m:09s"},  {36000, "10h:00m:00s"},   {119.4f, "0h:01m:59s"},
        {59.5f, "0h:01m:00s"},   {59.4f, "0h:00m:59s"},    {5, "0h:00m:05s"},        {0.4f, "0h:00m:00s"},
        {0, "0h:00m:00s"},       {10800, "3h:00m:00s"},    {10799.6f, "3h:00m:00s"}, {10799.4f, "2h:59m:59s"},
        {3599.5f, "1h:00m:00s"}, {7199.99f, "2h:00m:00s"}, {-3, "0h:00m:00s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimedReward::countdown_text(c.seconds), c.text) << c.seconds;
}

TEST(TimedReward, FirstStartIsOpenAndAPressClosesItForTheWaitingPeriod) {
    Device device;
    ChestRun run(device);
    EXPECT_EQ(run.text->text, "OPEN");
    EXPECT_TRUE(run.button->interactable);
    EXPECT_FALSE(device.settings.has_key("LastChestOpen3")) << "nothing stored before the first opening";

    run.chest->OnClickOpenChest();
    EXPECT_EQ(device.settings.get_string("LastChestOpen3"), std::to_string(device.clock.now_ticks()));
    EXPECT_FALSE(run.button->interactable);
    EXPECT_TRUE(run.world.log().contains("Give reward hrere"));
    run.frame();
    EXPECT_EQ(run.text->text, "0h:00m:05s");

    device.clock.advance_seconds(5);
    run.frame();
    EXPECT_EQ(run.text->text, "0h:00m:00s") << "exactly no time left is not yet ready";
    EXPECT_FALSE(run.button->interactable);

    // One millisecond past the wait is enough. Several frames follow, to show that readiness is
    // logged once and not on each frame.
    device.clock.advance_seconds(0.001);
    for (int i = 0; i < 5; ++i) run.frame();
    EXPECT_TRUE(run.button->interactable);
    EXPECT_EQ(run.text->text, "OPEN");
    EXPECT_EQ(run.world.log().count_prefix(engine::LogLevel::Error, "Chestisready"), 1u);
}

TEST(TimedReward, ARestartBeforeTheEndGoesOnCountingFromTheStoredTime) {
    Device device;
    {
        // The braces end the first run, so only what the device stored can reach the second.
        ChestRun first(device, 3'600'000);
        first.chest->OnClickOpenChest();
    }
    // 3600 - 1200.3 leaves 2399.7 seconds, rounded to 2400, or 40 minutes. The next advance makes
    // 3600.3 in total, just past the wait.
    device.clock.advance_seconds(1200.3);
    ChestRun second(device, 3'600'000);
    EXPECT_FALSE(second.button->interactable);
    EXPECT_EQ(second.text->text, "0h:40m:00s");
    device.clock.advance_seconds(2400);
    second.frame();
    EXPECT_TRUE(second.button->interactable);
}

TEST(TimedReward, AClockSetBackOpensTheChestAtOnce) {
    Device device;
    ChestRun run(device, 3'600'000);
    run.chest->OnClickOpenChest();
    run.frame();
    EXPECT_FALSE(run.button->interactable);
    // The clock now stands before the stored opening. Such a time counts as ready, so the player
    // is not kept waiting for the clock to catch up, and a restart decides the same.
    device.clock.advance_seconds(-60);
    run.frame();
    EXPECT_TRUE(run.button->interactable);

    ChestRun restarted(device, 3'600'000);
    EXPECT_TRUE(restarted.button->interactable);
    EXPECT_EQ(restarted.text->text, "OPEN");
}

TEST(TimedReward, AStoredValueThatIsNotATimeCountsAsNeverOpened) {
    // Only plain decimal digits that fit 64 bits count as a time: signs, spaces, fractions and
    // trailing letters are refused, and so is the last value, which is too large. Each gives one
    // warning and an open chest.
    for (const char* stored : {"", "abc", "-5", "+5", " 5", "12x", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        Device device;
        device.settings.set_string("LastChestOpen3", stored);
        ChestRun run(device);
        EXPECT_TRUE(run.button->interactable);
        EXPECT_EQ(run.text->text, "OPEN");
        EXPECT_EQ(run.world.log().count_prefix(engine::LogLevel::Warning, "The chest's last opening"), 1u);
    }
    Device device;
    device.settings.set_int("LastChestOpen3", 5);
    ChestRun run(device);
    EXPECT_TRUE(run.button->interactable) << "a number of another type is not a time either";
    // The largest 64-bit value is still accepted.
    EXPECT_EQ(TimedReward::parse_ticks("18446744073709551615"), UINT64_MAX);
}

TEST(TimedReward, APickedUpMysteryBottleSoundsAndSparklesWhereItWas) {
    Device device;
    // Declared before the world that points to it, so it is destroyed after it.
    engine::SilentAudio audio({}, device.log);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "mysterybottle";
    engine::World world;
    world.log().set_echo(false);
    world.services().audio = &audio;
    TimedReward* chest = nullptr;
    world.build([&] {
        auto& o = world.create("TimedReward");
        chest = &o.add<TimedReward>();
        chest->mysterybottlesfx = &o.add<engine::AudioSource>();
        chest->mysterybottleclip = clip;
        chest->matchparticle = {"Sparkle", [](engine::GameObject& root) { root.add<engine::ParticleSystem>(); }};
    });
    world.tick(1.0 / 60.0);
    ASSERT_NE(chest->pickup_effect(), nullptr) << "one working copy, made at start-up";
    chest->MysteryBottleCollectedEffects({0.5f, -2, 0});
    chest->MysteryBottleCollectedEffects({-0.5f, -2, 0});
    EXPECT_EQ(audio.count_effects("mysterybottle"), 2u) << "a second pickup overlaps the first";
    // The effect stands at the second pickup's place: the one copy is moved and played again, and
    // the count below shows that no other was created.
    EXPECT_EQ(chest->pickup_effect()->game_object().world_position(), (engine::Vec3{-0.5f, -2, 0}));
    EXPECT_TRUE(chest->pickup_effect()->is_playing());
    EXPECT_EQ(world.find_all<engine::ParticleSystem>().size(), 1u);
}

}  // namespace
}  // namespace game::test
