/*
 * Simulates and draws one burst of square particles with an optional cross-shaped flash. play()
 * creates the whole burst at the object's current position, update() ages, moves and removes
 * particles, and draw() only reads them. Positions are in world space, so the burst does not
 * follow the object afterwards. A negative flash_age_ means there is no flash. Colours, gravity
 * and drag are read from the settings as they are used, so changing them affects particles already
 * in flight.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/Keyframe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/Draw.h"

namespace engine {

namespace {

// Keeps NaN and infinity out of the sums, where one bad setting would spread into every position.
float sane(float v, float fallback = 0) {
    return std::isfinite(v) ? v : fallback;
}

// A random value between two bounds given in either order.
float between(Random& random, float a, float b) {
    // Cleaned before ordering, since comparisons with NaN would make min and max unreliable.
    a = sane(a);
    b = sane(b);
    return random.range(std::min(a, b), std::max(a, b));
}

}  // namespace

void ParticleSystem::on_enable() {
    if (settings.play_on_enable) play();
}

void ParticleSystem::play() {
    // A new burst replaces the old one instead of adding to it.
    particles_.clear();
    if (!is_active_and_enabled()) return;
    // A negative count would turn into a huge size in reserve().
    const int count = std::clamp(settings.count, 0, ParticleSettings::max_count);
    particles_.reserve(static_cast<std::size_t>(count));
    const Vec2 origin = game_object().world_position().xy();
    for (int i = 0; i < count; ++i) particles_.push_back(emit(origin));
    flash_at_ = origin;
    flash_age_ = settings.flash_radius > 0 ? 0.0f : -1.0f;
}

// Zero means no flash. With radius 4 and a flash time of 0.2, an age of 0.06 gives 4 * 0.7 = 2.8,
// rounded up to 3.
int ParticleSystem::flash_radius_now() const {
    const float time = sane(settings.flash_time);
    const int radius = std::clamp(settings.flash_radius, 0, ParticleSettings::max_flash_radius);
    if (flash_age_ < 0 || !(time > 0) || flash_age_ >= time || radius == 0) return 0;
    // Full size, then stepping down a pixel at a time: crisp, never blurred.
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(radius) * (1.0f - flash_age_ / time))));
}

Particle ParticleSystem::emit(Vec2 origin) {
    Random& random = world().random();
    const float to_radians = std::numbers::pi_v<float> / 180.0f;
    const float spread = std::clamp(sane(settings.spread), 0.0f, 360.0f);
    // Spread is the full width of the fan: direction 90 with spread 60 gives angles from 60 to 120
    // degrees.
    const float angle = (sane(settings.direction, 90) + random.range(-spread * 0.5f, spread * 0.5f)) * to_radians;
    const float speed = between(random, settings.speed_min, settings.speed_max);
    Particle p;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin;
    // Without the square root, half the particles would fall within half the radius, which covers
    // only a quarter of the disc.
    if (const float radius = std::max(0.0f, sane(settings.start_radius)); radius > 0) {
        // Uniform over the disc, not bunched at its centre.
        const float r = radius * std::sqrt(random.value());
        const float a = random.range(0.0f, 2 * std::numbers::pi_v<float>);
        p.position = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // A lifetime of 0 is allowed: such a particle is drawn in its end colour until the next update
    // that passes time removes it.
    p.lifetime = std::max(0.0f, between(random, settings.lifetime_min, settings.lifetime_max));
    // Ordering first and then clamping both ends keeps small no greater than large, even with
    // swapped settings.
    const int small = std::clamp(std::min(settings.size_min, settings.size_max), 1, ParticleSettings::max_size);
    const int large = std::clamp(std::max(settings.size_min, settings.size_max), 1, ParticleSettings::max_size);
    p.size = random.range(small, large + 1);
    return p;
}

void ParticleSystem::update() {
    if (particles_.empty() && flash_age_ < 0) return;
    const Time& time = world().time();
    const auto dt = static_cast<float>(settings.use_unscaled_time ? time.unscaled_delta() : time.delta());
    if (!(dt > 0)) return;
    // flashing() is asked before this frame's time is added. Once the flash is over the age
    // returns to -1, so the early return above can apply again.
    if (flash_age_ >= 0) flash_age_ = flashing() ? flash_age_ + dt : -1.0f;
    const Vec2 gravity{sane(settings.gravity.x), sane(settings.gravity.y)};
    // The share of velocity kept this frame: drag 2 over 0.1 s keeps 0.8. The floor at 0 stops a
    // long frame from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - std::max(0.0f, sane(settings.drag)) * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity and drag already count in this frame's
        // movement.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::draw_flash(Image& target, const ArtView& view) const {
    const int r = flash_radius_now();
    if (r == 0) return;
    const Vec2 at = view.to_art(flash_at_);
    const int x = ArtView::snap(at.x), y = ArtView::snap(at.y);
    // Alpha is forced to 1, so the flash shows even when particles start transparent.
    const Color c{settings.start_color.r, settings.start_color.g, settings.start_color.b, 1};
    // Each arm is 2r + 1 pixels long so that the cross has a true centre: radius 3 gives 7 pixels.
    fill_rect(target, {x - r, y, 2 * r + 1, 1}, c);
    fill_rect(target, {x, y - r, 1, 2 * r + 1}, c);
    // Left out at radius 1, where a 3 by 3 block would hide the whole cross.
    if (r > 1) fill_rect(target, {x - 1, y - 1, 3, 3}, Color::white());
}

void ParticleSystem::draw(Image& target, const ArtView& view) {
    // Drawn first, so particles appear on top of the flash.
    draw_flash(target, view);
    for (const Particle& p : particles_) {
        // A lifetime of 0 counts as fully aged, which avoids dividing by zero.
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const Color c = mix(settings.start_color, settings.end_color, t);
        if (c.a <= 0) continue;
        const Vec2 at = view.to_art(p.position);
        // The corner is snapped, not the centre, so the square keeps its exact size in whole
        // pixels.
        const int left = ArtView::snap(at.x - p.size * 0.5f), top = ArtView::snap(at.y - p.size * 0.5f);
        fill_rect(target, {left, top, p.size, p.size}, c);
    }
}

}  // namespace engine
