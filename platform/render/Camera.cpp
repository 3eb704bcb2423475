/*
 * Converts points between screen pixels, art pixels and world units. The conversions rest on
 * pixel_rect() and the render size, both worked out afresh on each call, so a changed screen or
 * viewport counts at once. A world point passes through art_view() and then art_to_screen();
 * screen_to_world() goes back the same way. Screen y runs up and art y down, so the screen/art
 * pair does the flip.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

void Camera::on_enable() {
    // The first camera enabled stays the main one; later ones don't displace it.
    if (!world().main_camera()) world().set_main_camera(this);
}

void Camera::on_disable() {
    // Only the main camera clears the slot, and no other enabled camera is promoted in its place.
    if (world().main_camera() == this) world().set_main_camera(nullptr);
}

IntRect Camera::pixel_rect() const {
    const float w = static_cast<float>(world().screen_width());
    const float h = static_cast<float>(world().screen_height());
    // Sizes round to the nearest pixel; the corner floors, so a centred
    // viewport leaves the odd pixel of border on the far side.
    const int width = static_cast<int>(std::lround(viewport.width * w));
    const int height = static_cast<int>(std::lround(viewport.height * h));
    // The small addition keeps a product just under a whole pixel, such as 79.9999, from flooring
    // to 79.
    const int x = static_cast<int>(std::floor(viewport.x * w + 1e-3f));
    const int y = static_cast<int>(std::floor(viewport.y * h + 1e-3f));
    return {x, y, width, height};
}

int Camera::render_width() const {
    return art_width > 0 ? art_width : pixel_rect().width;
}
int Camera::render_height() const {
    return art_height > 0 ? art_height : pixel_rect().height;
}

ArtView Camera::art_view() const {
    ArtView v;
    v.center = game_object().world_position().xy();
    v.width = render_width();
    v.height = render_height();
    // The size is half the view height: 180 art pixels at size 5 give 180 / 10 = 18 per unit.
    v.pixels_per_unit = orthographic_size > 0 ? v.height / (2 * orthographic_size) : 1;
    return v;
}

Vec2 Camera::screen_to_art(Vec2 screen) const {
    IntRect r = pixel_rect();
    if (r.width <= 0 || r.height <= 0) return {};
    return {(screen.x - r.x) * render_width() / static_cast<float>(r.width),
            (r.y + r.height - screen.y) * render_height() / static_cast<float>(r.height)};
}

Vec2 Camera::art_to_screen(Vec2 art) const {
    IntRect r = pixel_rect();
    if (render_width() <= 0 || render_height() <= 0) return {};
    return {r.x + art.x * r.width / static_cast<float>(render_width()),
            r.y + r.height - art.y * r.height / static_cast<float>(render_height())};
}

Vec2 Camera::screen_to_world(Vec2 screen) const {
    return art_view().to_world(screen_to_art(screen));
}

}  // namespace engine
