#pragma once
#include <array>

#include "levels/LevelDatacontainer.h"

// Where a level's targets may stand, in world units. Level files number the
// lanes 1 to 7 from the left (4 is the centre lane); the scene lays the
// lanes out at the same places.
namespace game::level_geometry {

inline constexpr int lane_count = 7;
inline constexpr int centre_lane = 4;
inline constexpr float lane_width = 10.0f / 32.0f;
inline constexpr float lane_bottom = -2.0f;
inline constexpr float lane_top = 2.6f;

// A bottle is 6 by 11 art pixels at 32 pixels a unit.
inline constexpr float bottle_width = 6.0f / 32.0f;
inline constexpr float bottle_height = 11.0f / 32.0f;

// How far a target given by x may stand from its lane's centre: the whole
// bottle stays inside the lane.
inline constexpr float max_off_centre = (lane_width - bottle_width) * 0.5f;

// Targets start above the end line and the warning zone before it.
inline constexpr float lowest_target_y = -1.2f;
inline constexpr float highest_target_y = lane_top - bottle_height * 0.5f;

// The bottle shooter has this many template slots.
inline constexpr int max_shootable_bottles = 3;

// Centre x of lane `lane` (1..7).
constexpr float lane_x(int lane) {
    return static_cast<float>(lane - centre_lane) * lane_width;
}

// Which lanes (1..7) a level opens. The outermost lanes open only with
// Seven; a value without a name opens nothing.
constexpr std::array<bool, lane_count + 1> open_lanes(Activelanes value) {
    std::array<bool, lane_count + 1> open{};  // index 0 unused
    int from = 0, to = -1;
    switch (value) {
        case Activelanes::one:
            from = 4, to = 4;
            break;
        case Activelanes::Two:
            from = 3, to = 4;
            break;
        case Activelanes::three:
            from = 3, to = 5;
            break;
        case Activelanes::four:
            from = 2, to = 5;
            break;
        case Activelanes::Five:
            from = 2, to = 6;
            break;
        case Activelanes::Seven:
            from = 1, to = 7;
            break;
    }
    for (int lane = from; lane <= to; ++lane) open[static_cast<std::size_t>(lane)] = true;
    return open;
}

constexpr bool lane_open(Activelanes value, int lane) {
    return lane >= 1 && lane <= lane_count && open_lanes(value)[static_cast<std::size_t>(lane)];
}

// The lane whose strip holds a whole bottle standing at `x`, or 0.
inline int lane_holding(float x) {
    constexpr float slack = max_off_centre + 1e-4f;
    for (int lane = 1; lane <= lane_count; ++lane) {
        float d = x - lane_x(lane);
        if (d >= -slack && d <= slack) return lane;
    }
    return 0;
}

}  // namespace game::level_geometry
