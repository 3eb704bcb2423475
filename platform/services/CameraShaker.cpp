/*
 * Turns a list of timed shakes into one offset on the object's local position. shake_once() adds
 * an entry with its own noise seed; update() ages the entries, sums their offsets, drops the
 * finished ones and hands the total to apply(). apply() remembers the unshaken position, so the
 * offset can be replaced or removed without drift.
 */
#include "platform/services/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {

float non_negative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// A repeatable value in -1..1 for a lattice point of one noise stream.
float lattice(std::uint32_t seed, std::int64_t i) {
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{seed} << 32 | seed);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, and
    // subtracting 1 centres that on zero.
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// One-dimensional value noise: lattice values joined by a curve whose
// slope and bend are zero at every lattice point, so the motion has no
// kinks. Always within -1..1.
float smooth_noise(std::uint32_t seed, double x) {
    const double cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    const auto f = static_cast<float>(x - cell);
    // Runs from 0 to 1 across the cell; halfway, 0.125 * (0.5 * (3 - 15) + 10) gives 0.5.
    const float s = f * f * f * (f * (f * 6 - 15) + 10);
    const float a = lattice(seed, i), b = lattice(seed, i + 1);
    return a + (b - a) * s;
}

Vec3 as_vec3(Vec2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

float ShakeInstance::envelope() const {
    // With fade_in 0.5 and fade_out 1, the strength is 0.5 at age 0.25, 1 at age 0.5, 0.5 again at
    // age 1 and 0 from age 1.5.
    if (age < fade_in) return fade_in > 0 ? age / fade_in : 1;
    if (fade_out <= 0) return 0;
    return std::clamp(1 - (age - fade_in) / fade_out, 0.0f, 1.0f);
}

void CameraShaker::awake() {
    Services& services = world().services();
    // The first shaker to wake keeps the slot; on_destroy() clears it only if it is still this
    // one.
    if (!services.shake) services.shake = this;
}

void CameraShaker::on_destroy() {
    Services& services = world().services();
    if (services.shake == this) services.shake = nullptr;
}

void CameraShaker::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
    if (!is_active_and_enabled()) return;
    // New shakes go to the back, so the front one is the oldest.
    if (shakes_.size() >= max_shakes) shakes_.erase(shakes_.begin());
    ShakeInstance s;
    s.magnitude = non_negative(magnitude);
    s.roughness = non_negative(roughness);
    s.fade_in = non_negative(fade_in);
    s.fade_out = non_negative(fade_out);
    s.seed = static_cast<std::uint32_t>(world().random().range(0, 1 << 30));
    shakes_.push_back(s);
}

Vec2 CameraShaker::offset_of(const ShakeInstance& s) const {
    const double x = static_cast<double>(s.age) * s.roughness * non_negative(frequency_per_roughness);
    const float reach = s.magnitude * non_negative(units_per_magnitude) * s.envelope();
    // The second axis uses another seed and a shifted position, so the two axes do not move in
    // step.
    return {smooth_noise(s.seed, x) * reach, smooth_noise(s.seed ^ 0x5bd1e995u, x + 0.5) * reach};
}

void CameraShaker::update() {
    const Time& time = world().time();
    const auto dt = static_cast<float>(use_unscaled_time ? time.unscaled_delta() : time.delta());
    Vec2 total;
    for (ShakeInstance& s : shakes_) {
        s.age += dt;
        // A shake that ends in this frame adds nothing, so the last one to finish leaves a zero
        // total and apply() puts the object back at rest.
        if (!s.finished()) total += offset_of(s);
    }
    std::erase_if(shakes_, [](const ShakeInstance& s) { return s.finished(); });
    apply(total);
}

void CameraShaker::apply(Vec2 offset) {
    if (!writing_ && offset == Vec2{}) return;  // at rest: leave the object alone
    GameObject& o = game_object();
    // A position other than the one last written means other code moved the object. With base 10
    // and offset 0.5 we wrote 10.5; if it now reads 12.5, the new base is 12. Otherwise base_ is
    // kept as it is, because recomputing it every frame would gather rounding errors.
    if (!writing_ || !(o.local_position() == written_)) base_ = o.local_position() - as_vec3(applied_);
    written_ = base_ + as_vec3(offset);
    applied_ = offset;
    writing_ = !(offset == Vec2{});
    o.set_local_position(written_);
}

void CameraShaker::on_disable() {
    shakes_.clear();
    // Takes the offset off at once instead of leaving it to a later update().
    apply({});
}

}  // namespace engine
