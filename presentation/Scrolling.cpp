/*
 * Computes the offset from total unscaled time in each update instead of adding steps, so uneven
 * frames cause no drift.
 */
#include "presentation/Scrolling.h"

#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace game {

void Scrolling::start() {
    Scrollimage = game_object().get<engine::UiImage>();
}

void Scrolling::update() {
    if (engine::UiImage* image = Scrollimage.get())
        image->uv_offset = {static_cast<float>(world().time().unscaled_time() * scrollspeed), 0};
}

}  // namespace game
