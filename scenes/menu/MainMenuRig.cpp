#include "scenes/menu/MainMenuRig.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiText.h"
#include "scenes/Palette.h"
#include "scenes/SceneList.h"

namespace game {

void MainMenuRig::build(engine::World& world, const Assets&, MenuParts& parts) const {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    auto& root = engine::make_canvas(world, "Menu Canvas").game_object();
    parts.menu_root = &root;
    engine::make_text(world, root, "Title", UiLayout::at(anchor::top, {0, 16}, {100, 10}), "Bottle Lanes",
                      palette::gold);
    parts.play_button = &engine::make_button(
        world, root, "Play Button", UiLayout::at(anchor::bottom, {0, -40}, {48, 16}), "Play", palette::gold_button());
}

void MainMenuRig::wire(MenuParts& parts) const {
    engine::Button* play = parts.play_button.get();
    if (!play) return;
    engine::World* world = &play->world();
    play->on_click.add([world] { world->load_scene(game_scene); });
}

}  // namespace game
