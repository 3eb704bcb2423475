#include "scenes/MenuScene.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiText.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneList.h"

namespace game {

void build_menu_scene(engine::World& world, const Assets& assets) {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    make_pixel_camera(world, night);
    make_field_background(world, assets);

    make_title_mark(world, assets, 0.9f);

    auto& canvas = engine::make_canvas(world, "Menu Canvas");
    auto& root = canvas.game_object();
    engine::make_text(world, root, "Title", UiLayout::at(anchor::top, {0, 16}, {100, 10}), "Bottle Lanes",
                      palette::gold);
    engine::ButtonLook look = palette::gold_button();
    engine::make_button(world, root, "Play Button", UiLayout::at(anchor::bottom, {0, -40}, {48, 16}), "Play", look,
                        [&world] { world.load_scene(game_scene); });
}

}  // namespace game
