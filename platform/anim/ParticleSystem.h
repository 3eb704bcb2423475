#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Drawable.h"

namespace engine {

// How a burst looks. Distances are world units, times seconds, angles
// degrees (0 points right, 90 up), sizes art pixels.
struct ParticleSettings {
    int count = 12;  // particles per burst, up to max_count
    float speed_min = 1, speed_max = 3;
    float direction = 90;
    float spread = 360;      // width of the cone around `direction`; 360 is a full circle
    float start_radius = 0;  // particles start anywhere within this distance of the object
    float lifetime_min = 0.3f, lifetime_max = 0.6f;
    Vec2 gravity{0, -6};
    float drag = 0;  // share of the velocity lost per second
    Color start_color = Color::white();
    Color end_color{1, 1, 1, 0};
    int size_min = 1, size_max = 2;  // each particle is a square this many art pixels wide
    bool use_unscaled_time = false;
    bool play_on_enable = false;
    // A flash at the burst's origin: a cross in the start colour, this many
    // art pixels from its centre to its tips, shrinking away over
    // `flash_time`. 0: no flash.
    int flash_radius = 0;
    float flash_time = 0.1f;

    static constexpr int max_count = 1024;
    static constexpr int max_size = 8;
    static constexpr int max_flash_radius = 16;
};

// One spark of a burst, in world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    int size = 1;
};

// A burst effect with one working copy: play() throws a fresh burst from
// wherever its object is now (the game moves the copy to each new place
// and plays it again); the particles then fly on their own, in world
// space, and fade out. Randomness comes from the world's seeded source, so
// runs repeat. The particle list is reused: a running effect does not
// allocate.
class ParticleSystem : public WorldDrawable {
public:
    ParticleSettings settings;

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings s, int order = 0) : settings(s) { sorting_order = order; }

    // Drops any particles still alive and emits a new burst. Does nothing
    // while the object is out of play.
    void play();
    // Drops every particle at once.
    void stop() {
        particles_.clear();
        flash_age_ = -1;
    }
    bool is_playing() const { return !particles_.empty() || flashing(); }
    // The flash's arm length in art pixels now; 0 once it is over.
    int flash_radius_now() const;
    const std::vector<Particle>& particles() const { return particles_; }

    void on_enable() override;
    void on_disable() override { stop(); }
    void update() override;
    void draw(Image& target, const ArtView& view) override;

private:
    Particle emit(Vec2 origin);
    bool flashing() const { return flash_radius_now() > 0; }
    void draw_flash(Image& target, const ArtView& view) const;

    std::vector<Particle> particles_;
    Vec2 flash_at_;
    float flash_age_ = -1;  // below 0: no flash
};

}  // namespace engine
