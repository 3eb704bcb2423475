#include "presentation/Scrolling.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace game {

void Scrolling::start() {
    Scrollimage = game_object().get<engine::UiImage>();
}

// Each frame moves the picture on from where it stands, so a sky that was
// held still (the menu at rest) goes on from there instead of jumping to
// where the clock says. Kept within one width: the picture repeats.
void Scrolling::update() {
    offset_ = std::fmod(offset_ + world().time().unscaled_delta() * scrollspeed, 1.0);
    if (engine::UiImage* image = Scrollimage.get()) image->uv_offset = {static_cast<float>(offset_), 0};
}

}  // namespace game
