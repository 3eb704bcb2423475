#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Keyframe.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Sprite.h"

namespace engine {

class GameObject;

// What a clip can drive. Every track names its target by a path of child
// names below the animator's object ("" is the object itself, "Body/Arm" a
// grandchild), so one clip serves every object built alike.

// Sprite frames of the target's SpriteRenderer; each frame holds until the
// next key.
struct SpriteTrack {
    std::string target;
    std::vector<Keyframe<Sprite>> keys;
};

// An offset added to the target's local position. The animator takes back
// the offset it applied before adding a new one, so code that moves the
// object meanwhile keeps its move.
struct OffsetTrack {
    std::string target;
    std::vector<Keyframe<Vec2>> keys;
};

// A factor on the target's local scale as it was when the animator first
// reached it.
struct ScaleTrack {
    std::string target;
    std::vector<Keyframe<Vec2>> keys;
};

// The tint of the target's SpriteRenderer, or only its alpha (leaving the
// colour to game code).
struct TintTrack {
    std::string target;
    std::vector<Keyframe<Color>> keys;
    bool alpha_only = false;
};

// The active flag of the target (usually a child; switching off the
// animator's own object also stops the animator).
struct ActiveTrack {
    std::string target;
    std::vector<Keyframe<bool>> keys;
};

// Any other number or colour, through a setter on the target object — the
// alpha of a UI image, the colour of a UI text. `property` names it so
// tracks in different clips drive the same thing. With a getter the
// animator can put the rest value back (on reset, and in states that leave
// it alone); without one it only ever writes clip values.
using FloatGetter = std::function<float(const GameObject&)>;
using FloatSetter = std::function<void(GameObject&, float)>;
using ColorGetter = std::function<Color(const GameObject&)>;
using ColorSetter = std::function<void(GameObject&, Color)>;

struct FloatTrack {
    std::string target;
    std::string property;
    std::vector<Keyframe<float>> keys;
    FloatGetter get;
    FloatSetter set;
};

struct ColorTrack {
    std::string target;
    std::string property;
    std::vector<Keyframe<Color>> keys;
    ColorGetter get;
    ColorSetter set;
};

// A named point of a clip; the animator calls what game code bound to the
// name when playback passes it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

}  // namespace engine
