/*
 * Shifts a rect one unit to either side of a remembered rest offset, the side following from the
 * time gone by.
 */
#include "presentation/UiShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"

namespace game {

void UiShake::shake() {
    auto* rect = game_object().get<engine::UiRect>();
    if (!rect) return;
    // A call during a shake only renews the time; the offset then is a shifted one and must not
    // become the rest.
    if (!shaking()) rest_ = rect->offset;
    left_ = seconds;
}

void UiShake::update() {
    if (!shaking()) return;
    left_ -= world().time().unscaled_delta();
    if (left_ <= 0) {
        settle();
        return;
    }
    // Right, left, right ... one pixel each way, ending at rest.
    const int step = static_cast<int>(std::floor((seconds - left_) / step_seconds));
    // After 0.1 s, 0.1 / 0.045 floors to 2, which is even, so right.
    if (auto* rect = game_object().get<engine::UiRect>())
        rect->offset = {rest_.x + (step % 2 == 0 ? 1.f : -1.f), rest_.y};
}

void UiShake::on_disable() {
    if (shaking()) settle();
}

void UiShake::settle() {
    left_ = 0;
    if (auto* rect = game_object().get<engine::UiRect>()) rect->offset = rest_;
}

}  // namespace game
