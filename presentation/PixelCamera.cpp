#include "presentation/PixelCamera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/gfx/Upscale.h"

namespace game {

// Too narrow for the minimum width at the height's scale; or, at a scale of
// 1, taller than the minimum art: a page's canvas holds exactly the art of
// its screen, and must get it again.
bool PixelCamera::fills_height(int screen_w, int screen_h) const {
    if (minimumWidth <= 0) return false;
    const int by_height = screen_h / referenceHeight;
    return screen_w / minimumWidth < by_height ||
           (by_height == 1 && screen_w * referenceHeight < screen_h * minimumWidth);
}

int PixelCamera::scale_for(int screen_w, int screen_h, int reference_height, int minimum_width) {
    if (reference_height <= 0) return 1;
    const int scale = screen_h / reference_height;
    if (minimum_width > 0 && screen_w / minimum_width < scale) return std::max(1, screen_w / minimum_width);
    return scale;
}

void PixelCamera::awake() {
    cam = game_object().get<engine::Camera>();
}

void PixelCamera::update() {
    if (!cam || referenceHeight <= 0 || pixelsPerUnit <= 0) return;
    const int screen_w = world().screen_width();
    const int screen_h = world().screen_height();

    int scale = scale_for(screen_w, screen_h, referenceHeight, minimumWidth);
    renderHeight = referenceHeight;
    if (fills_height(screen_w, screen_h)) {
        // Too narrow at the height's scale: keep the width, fill the height
        // (an even number of rows, so the field's centre stays on a pixel edge).
        renderHeight = std::max(referenceHeight, screen_h / scale / 2 * 2);
    }
    cam->orthographic_size = static_cast<float>(renderHeight / 2) / static_cast<float>(pixelsPerUnit);
    if (scale < 1) {
        // A screen lower than the art: show it at 1:1, cut at top and bottom.
        if (!warned_small_screen_) {
            world().log().warning("Screen of " + std::to_string(screen_h) +
                                  " pixels is lower than the art; cutting it");
            warned_small_screen_ = true;
        }
        scale = 1;
    }
    scale_ = scale;
    actualHeight = renderHeight * scale;
    renderWidth = screen_w / scale;
    actualWidth = renderWidth * scale;

    if (screen_w > 0 && screen_h > 0) {
        const float width = static_cast<float>(actualWidth) / static_cast<float>(screen_w);
        const float height = static_cast<float>(actualHeight) / static_cast<float>(screen_h);
        cam->viewport = {(1 - width) * 0.5f, (1 - height) * 0.5f, width, height};
    }
    cam->art_width = renderWidth;
    cam->art_height = renderHeight;
}

void PixelCamera::on_post_render(const engine::Image& source, engine::RenderTarget& destination) {
    // The frame is drawn at art resolution already, so the copy down to the
    // small target is the drawing itself; what is left is the copy up.
    const int offset_x = (destination.width - actualWidth) / 2;
    const int offset_y = (destination.height - actualHeight) / 2;
    engine::upscale_nearest(source, destination.pixels, destination.width, destination.height, destination.pitch,
                            scale_, offset_x, offset_y);
}

}  // namespace game
