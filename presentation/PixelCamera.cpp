#include "presentation/PixelCamera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/gfx/Upscale.h"

namespace game {

void PixelCamera::awake() {
    cam = game_object().get<engine::Camera>();
}

void PixelCamera::update() {
    if (!cam || referenceHeight <= 0 || pixelsPerUnit <= 0) return;
    const int screen_w = world().screen_width();
    const int screen_h = world().screen_height();

    int scale = screen_h / referenceHeight;
    renderHeight = referenceHeight;
    if (minimumWidth > 0 && screen_w / minimumWidth < scale) {
        // Too narrow at the height's scale: keep the width, fill the height
        // (an even number of rows, so the field's centre stays on a pixel edge).
        scale = std::max(1, screen_w / minimumWidth);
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
