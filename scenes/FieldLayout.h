#pragma once

// Where things stand in the play field, in world units. The art is 180
// pixels high at 32 pixels a unit, so the view spans y from -2.8125 to
// 2.8125; the seven lanes take 98 of the 108 pixels of a 9:16 screen.
namespace game::layout {

inline constexpr int lane_count = 7;
inline constexpr float lane_width = 14.0f / 32.0f;
inline constexpr float lane_bottom = -2.0f;
inline constexpr float lane_top = 2.6f;
inline constexpr float floor_y = -2.3f;

// Centre x of lane `index` (0 is the leftmost).
constexpr float lane_x(int index) { return (static_cast<float>(index) - 3.0f) * lane_width; }
constexpr float lane_centre_y() { return (lane_bottom + lane_top) * 0.5f; }
constexpr float lane_height() { return lane_top - lane_bottom; }

}  // namespace game::layout
