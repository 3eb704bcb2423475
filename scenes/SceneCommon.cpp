/*
 * Makes objects that scenes have in common: the camera under its snapping rig, the title picture
 * and the tiled background. The camera and art_pixel_scale both work from narrowest_art_width, so
 * the scale a page asks for follows the same limit as the scene's view.
 */
#include "scenes/SceneCommon.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "presentation/PixelCamera.h"
#include "presentation/SnapToPixel.h"

namespace game {

engine::GameObject& make_pixel_camera(engine::World& world, engine::Color background) {
    auto& rig = world.create("Camera Rig");
    rig.set_local_position({0, 0, -10});
    rig.add<SnapToPixel>();
    // The camera is a child of the rig, so it follows the snapped position; callers get this child
    // back, not the rig.
    auto& cam = world.create("Main Camera", &rig);
    cam.set_tag("MainCamera");
    auto& camera = cam.add<engine::Camera>();
    camera.background = background;
    cam.add<PixelCamera>().minimumWidth = narrowest_art_width;
    return cam;
}

int art_pixel_scale(int screen_w, int screen_h) {
    // A default PixelCamera is made just to read its referenceHeight, which make_pixel_camera
    // leaves unchanged on the scene's own camera.
    return PixelCamera::scale_for(screen_w, screen_h, PixelCamera().referenceHeight, narrowest_art_width);
}

engine::GameObject& make_title_mark(engine::World& world, const Assets& assets, float y) {
    auto& mark = world.create("Title Mark");
    mark.set_local_position({0, y, 0});
    mark.set_local_scale({2, 2});
    mark.add<engine::SpriteRenderer>(assets.sprite("title_mark"), 10);
    return mark;
}

engine::GameObject& make_field_background(engine::World& world, const Assets& assets) {
    auto& bg = world.create("Background");
    // Wide enough for a 21:9 screen held sideways, tall enough for a 9:21
    // phone held upright (its art is 108 x 252 pixels) and more.
    bg.add<engine::TiledSpriteRenderer>(assets.sprite("field_tile"), engine::Vec2{14, 16}, -100);
    return bg;
}

}  // namespace game
