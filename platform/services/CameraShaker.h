#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace engine {

// One running shake.
struct ShakeInstance {
    float magnitude = 0;
    float roughness = 0;
    float fade_in = 0;   // seconds to reach full strength
    float fade_out = 0;  // seconds from full strength back to nothing
    float age = 0;       // seconds since it began
    std::uint32_t seed = 0;

    // Strength 0..1 at its current age; 0 once it has faded out.
    float envelope() const;
    bool finished() const { return age >= fade_in + fade_out; }
};

// Shakes the object it sits on: every frame the sum of the running shakes
// becomes an offset of the object's local position. Put it on the object
// the camera follows (the camera's parent, which the pixel snapping reads),
// not on the camera itself if something else places the camera every frame.
//
// Each shake is smooth noise (value noise with a soft curve, one stream per
// axis), not white noise: `roughness` sets how fast it wanders, `magnitude`
// how far (magnitude × units_per_magnitude world units at most, per axis).
// It grows over fade_in seconds and dies away over fade_out seconds, and is
// dropped when it has faded. The offset is taken off before the next one is
// put on, so the object never drifts and rests exactly where it was once
// every shake is over; code that moves the object meanwhile keeps its move.
//
// While it exists and the world has no shaker yet, it is the world's
// `services().shake`.
class CameraShaker : public Behaviour {
public:
    float units_per_magnitude = 1.0f / 128.0f;
    float frequency_per_roughness = 15;  // noise cycles per second for a roughness of 1
    bool use_unscaled_time = false;

    static constexpr std::size_t max_shakes = 32;

    // Adds a shake. Values that are negative or not numbers count as 0; a
    // shaker out of play ignores the call. With more than max_shakes running
    // the oldest goes.
    void shake_once(float magnitude, float roughness, float fade_in, float fade_out);
    // Ends every shake; the object returns to rest on the next update.
    void stop_all() { shakes_.clear(); }

    const std::vector<ShakeInstance>& shakes() const { return shakes_; }
    bool is_shaking() const { return !shakes_.empty(); }
    // The offset applied in the last update.
    Vec2 offset() const { return applied_; }

    void awake() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;

private:
    Vec2 offset_of(const ShakeInstance& shake) const;
    void apply(Vec2 offset);

    std::vector<ShakeInstance> shakes_;
    Vec3 base_, written_;
    Vec2 applied_;
    bool writing_ = false;  // the object carries an offset of ours
};

}  // namespace engine
