#pragma once

namespace engine {

// How far in from each edge of a screen something must stay, in pixels: a
// phone's notch, rounded corners or gesture bar.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

}  // namespace engine
