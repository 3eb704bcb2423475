/*
 * Fires bursts of a ParticleSystem and checks where the particles go, how long they last and which
 * pixels they light. A test adjusts the settings from burst(), hands them to effect(), which also
 * runs the start-up tick, and calls play(). That call creates the particles at once, so they can
 * be inspected before any tick; later ticks move and age them. Drawing is checked on a 16 by 16
 * image, through a view that puts the world's origin at pixel (8, 8).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr double frame = 1.0 / 60.0;

// With gravity off, a particle's distance depends only on its speed and the time passed; the last
// one is gone after 0.3 s.
ParticleSettings burst() {
    ParticleSettings s;
    s.count = 10;
    s.speed_min = 1;
    s.speed_max = 2;
    s.lifetime_min = 0.2f;
    s.lifetime_max = 0.3f;
    s.gravity = {0, 0};
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() { world.log().set_echo(false); }
    ParticleSystem& effect(ParticleSettings s, World& w) {
        auto& p = w.create("effect").add<ParticleSystem>(s);
        w.tick(0);  // start-up
        return p;
    }
    void run(double seconds) {
        // Steps are whole frames, so the total may run slightly over `seconds`.
        for (; seconds > 1e-9; seconds -= frame) world.tick(frame);
    }
    World world;
};

// The hit effect's one working copy: moved to each new hit and played again.
TEST_F(ParticleSystemTest, ReplaysAtTheMovedPositionAndDiesOut) {
    ParticleSystem& fx = effect(burst(), world);
    EXPECT_FALSE(fx.is_playing());
    fx.game_object().set_world_position({1, 1, 0});
    fx.play();
    world.tick(frame);
    ASSERT_EQ(fx.particles().size(), 10u);

    fx.game_object().set_world_position({5, -2, 0});
    fx.play();
    ASSERT_EQ(fx.particles().size(), 10u);  // the old burst is gone, not added to
    for (const Particle& p : fx.particles()) EXPECT_EQ(p.position, (Vec2{5, -2}));
    world.tick(frame);
    for (const Particle& p : fx.particles()) {
        // At most 2 units per second for one frame, about 0.033, plus a rounding allowance. The
        // minimum speed of 1 is why no particle may still sit at the origin.
        EXPECT_LE(distance(Vec3(p.position), Vec3(5, -2)), 2 * frame + 1e-5);
        EXPECT_GT(distance(Vec3(p.position), Vec3(5, -2)), 0);
    }
    // Together with the frame already run, this exceeds the longest lifetime.
    run(0.3);
    EXPECT_FALSE(fx.is_playing());
}

TEST_F(ParticleSystemTest, ConeAndGravityShapeTheFlight) {
    ParticleSettings s = burst();
    // Direction 0 points along +x, and without spread the whole speed goes into x.
    s.direction = 0;
    s.spread = 0;
    s.gravity = {0, -10};
    ParticleSystem& fx = effect(s, world);
    fx.play();
    for (const Particle& p : fx.particles()) {
        EXPECT_NEAR(p.velocity.y, 0, 1e-5);
        EXPECT_GE(p.velocity.x, 1);
        EXPECT_LE(p.velocity.x, 2);
    }
    world.tick(0.1);
    for (const Particle& p : fx.particles()) {
        // Gravity of -10 over 0.1 s changes the vertical speed by -1.
        EXPECT_NEAR(p.velocity.y, -1, 1e-4);
        EXPECT_LT(p.position.y, 0);
    }
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
    World other;
    other.log().set_echo(false);
    ParticleSettings s = burst();
    // Scatters the starting points, so the comparison covers random positions as well as
    // velocities and sizes.
    s.start_radius = 0.5f;
    ParticleSystem& a = effect(s, world);
    ParticleSystem& b = effect(s, other);
    a.play();
    b.play();
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        EXPECT_LE(distance(Vec3(a.particles()[i].position), Vec3()), 0.5f + 1e-6f);
    }
}

TEST_F(ParticleSystemTest, ReusesItsParticleStorage) {
    ParticleSystem& fx = effect(burst(), world);
    fx.play();
    // A replay has to refill the same buffer; a new allocation would show as a changed address.
    const Particle* storage = fx.particles().data();
    for (int i = 0; i < 5; ++i) {
        world.tick(frame);
        fx.game_object().set_world_position({static_cast<float>(i), 0, 0});
        fx.play();
        EXPECT_EQ(fx.particles().data(), storage);
    }
}

TEST_F(ParticleSystemTest, DrawsSquaresOfArtPixelsFadingTowardsTheEndColour) {
    ParticleSettings s = burst();
    // A single particle with no speed and with fixed size and lifetime makes the pixels
    // predictable.
    s.count = 1;
    s.speed_min = s.speed_max = 0;
    s.size_min = s.size_max = 2;
    s.lifetime_min = s.lifetime_max = 1;
    s.start_color = {1, 0, 0, 1};
    s.end_color = {0, 0, 1, 1};
    ParticleSystem& fx = effect(s, world);
    fx.play();
    const ArtView view{{0, 0}, 16, 16, 4};
    Image art(16, 16);
    fx.draw(art, view);
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) lit += art.at(x, y) != transparent_pixel;
    // Size 2 is a square of 2 by 2 art pixels.
    EXPECT_EQ(lit, 4);
    EXPECT_EQ(art.at(8, 8), argb(255, 0, 0));

    // Half a second takes two ticks because a single step goes no further than Time::max_frame,
    // 0.25 s.
    world.tick(0.25);
    world.tick(0.25);
    fx.draw(art, view);
    // Half of 255 is 127.5, rounded up to 128 in both red and blue.
    EXPECT_EQ(art.at(8, 8), argb(128, 0, 128));  // halfway through its life
}

// A hit's flash: a cross at the burst's origin in the start colour, its
// arms shrinking a whole pixel at a time, gone once its time is up even
// while sparks still fly; a replay flashes afresh.
TEST_F(ParticleSystemTest, FlashesACrossThatShrinksAwayInItsTime) {
    ParticleSettings s = burst();
    // With no particles, is_playing() can only reflect the flash.
    s.count = 0;
    s.start_color = {1, 0, 0, 1};
    s.flash_radius = 4;
    s.flash_time = 0.1f;
    ParticleSystem& fx = effect(s, world);
    fx.play();
    const ArtView view{{0, 0}, 16, 16, 4};
    auto lit = [&] {
        Image art(16, 16);
        fx.draw(art, view);
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += art.at(x, y) != transparent_pixel;
        return n;
    };
    EXPECT_EQ(fx.flash_radius_now(), 4);
    EXPECT_EQ(lit(), 4 * 4 + 1 + 4);  // the arms, the centre and its white ring
    EXPECT_TRUE(fx.is_playing());
    world.tick(0.05);
    // Half of the 0.1 s has passed, so half of the radius of 4 is left.
    EXPECT_EQ(fx.flash_radius_now(), 2);
    // Brings the total to 0.11 s, just past the flash time.
    world.tick(0.06);
    EXPECT_EQ(fx.flash_radius_now(), 0);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(fx.is_playing());
    fx.play();
    EXPECT_EQ(fx.flash_radius_now(), 4);
}

TEST_F(ParticleSystemTest, OutOfPlayItNeitherPlaysNorKeepsParticles) {
    ParticleSettings s = burst();
    s.count = 100000;  // more than a burst may hold
    ParticleSystem& fx = effect(s, world);
    fx.play();
    // An oversized count is cut to the limit, not refused.
    EXPECT_EQ(fx.particles().size(), static_cast<std::size_t>(ParticleSettings::max_count));
    // Switching the object off ends the burst at once, and play() does nothing while it stays off.
    fx.game_object().set_active(false);
    EXPECT_FALSE(fx.is_playing());
    fx.play();
    EXPECT_FALSE(fx.is_playing());
}

}  // namespace
}  // namespace engine
