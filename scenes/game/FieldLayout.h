#pragma once
#include "levels/LevelGeometry.h"

// Where things stand in the play field, in world units. The art is 180
// pixels high at 32 pixels a unit, so the view spans y from -2.8125 to
// 2.8125 and, on a 9:16 screen, x from -1.6875 to 1.6875. The lanes come
// from the level geometry; the puzzle column stands left of them and the
// bottle displays right of them.
namespace game::layout {

inline constexpr int lane_count = level_geometry::lane_count;
inline constexpr float lane_width = level_geometry::lane_width;
inline constexpr float lane_bottom = level_geometry::lane_bottom;
inline constexpr float lane_top = level_geometry::lane_top;
inline constexpr float floor_y = -2.35f;

// Centre x of lane `index` (0 is the leftmost).
constexpr float lane_x(int index) {
    return level_geometry::lane_x(index + 1);
}
constexpr float lane_centre_y() {
    return (lane_bottom + lane_top) * 0.5f;
}
constexpr float lane_height() {
    return lane_top - lane_bottom;
}

// The puzzle's cells stack one unit apart upwards from here; the flight of a
// hit bottle ends when it reaches that column (it must stand left of x = -0.25).
inline constexpr float puzzle_x = -45.0f / 32.0f;
inline constexpr float puzzle_y = -1.9f;
inline constexpr float side_column_x = 45.0f / 32.0f;
// The side column from the bottom: the current bottle, the next bottle, and
// above them the near-end warning.
inline constexpr float current_bottle_y = -2.2f;
inline constexpr float next_bottle_y = -1.6f;
inline constexpr float warning_y = next_bottle_y + 0.6f;

// The top of the near-end zone: just below the foot of the lowest bottle a
// level may start with (a bottle's foot is half a bottle below its centre).
inline constexpr float near_end_top = level_geometry::lowest_target_y - level_geometry::bottle_height * 0.5f - 0.03f;

}  // namespace game::layout
