#pragma once
#include <functional>
#include <optional>

#include "platform/core/Behaviour.h"

namespace game {

// The near-end warning grows as the formation nears the end line: from its
// own size where the lowest target's foot enters the near-end zone to
// `largest` times that where it reaches the line.
class NearingWarning : public engine::Behaviour {
public:
    // The world height of the lowest standing target's foot; none when no
    // target stands.
    std::function<std::optional<float>()> lowest_foot;
    float zone_top = 0;  // world y where the growing begins
    float line_y = 0;    // world y where it is largest
    float largest = 1.5f;

    // The scale for a foot at world height `foot`.
    float scale_at(float foot) const;

    void late_update() override;
};

}  // namespace game
