#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

class GameObject;
class Log;

// Everything an animator's clips drive, found by path below the animator's
// object, with the value each had before the animator first touched it
// (its rest value). Targets are looked up lazily and again when they go,
// so children made after the animator are still found.
//
// A state's clip writes its tracks; the properties other clips drive but
// this one does not go back to rest when the state is entered (so leaving
// a "Hurt" state for "Idle" undoes the flash), and every property goes back
// to rest on a reset.
class AnimatedProperties {
public:
    void bind(const AnimatorController& controller);
    void clear();

    // Writes the values of `clip` (the clip of `state`) at `time` seconds.
    void apply(GameObject& root, int state, const AnimationClip& clip, float time, Log& log);
    // Rest values for the properties `state`'s clip leaves alone.
    void enter_state(GameObject& root, int state, Log& log);
    void restore_rest(GameObject& root, Log& log);

    std::size_t size() const { return properties_.size(); }

private:
    enum class Kind { Sprite, Offset, Scale, Tint, Alpha, Active, Float, Color };

    struct Property {
        Kind kind;
        std::string target;
        std::string name;  // for Float and Color: the property's own name
        ObjectHandle object;
        Ref<SpriteRenderer> renderer;
        bool has_rest = false;
        Sprite rest_sprite;
        Vec2 rest_scale{1, 1};
        Color rest_color;
        bool rest_active = true;
        float rest_float = 0;
        // Offsets: the position without our offset, what we last wrote, and
        // the offset in it.
        Vec3 base, written;
        Vec2 applied;
        FloatGetter get_float;
        FloatSetter set_float;
        ColorGetter get_color;
        ColorSetter set_color;
        bool warned = false;
    };

    // For each state, which property each of its clip's tracks drives (in
    // the clip's track order), and which properties it drives at all.
    struct StateTracks {
        std::vector<std::size_t> sprites, offsets, scales, tints, actives, floats, colors;
        std::vector<bool> drives;
    };

    std::size_t property_for(Kind kind, const std::string& target, const std::string& name);
    void collect(const AnimationClip& clip, StateTracks& tracks);
    GameObject* resolve(GameObject& root, Property& p, Log& log);
    void capture_rest(GameObject& o, Property& p);
    void write_rest(GameObject& root, Property& p, Log& log);
    SpriteRenderer* renderer_of(GameObject& o, Property& p, Log& log);
    static void write_offset(GameObject& o, Property& p, Vec2 offset);

    std::vector<Property> properties_;
    std::vector<StateTracks> states_;
};

}  // namespace engine
