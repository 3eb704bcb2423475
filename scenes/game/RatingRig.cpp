#include "scenes/game/RatingRig.h"

#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"
#include "services/RemoteSettingsManager.h"

namespace game {

void RatingRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    ModalPanel prompt =
        make_modal_panel(world, "RatingsPanel", 30, "Enjoying it?", "Rate the game in your store: it helps a lot!");
    parts.rate_button = &make_prompt_button(world, *prompt.panel, "Rate Button", 0, "Rate");
    parts.no_rating_button = &make_prompt_button(world, *prompt.panel, "No Button", 1, "No");
    prompt.root->set_active(false);
    parts.ratings_panel = prompt.root;
}

void RatingRig::wire(GameParts& parts) const {
    if (TileManager* loader = parts.loader.get()) loader->RatingsPanel = parts.ratings_panel;
    // Either answer: the prompt is not offered again.
    engine::ObjectHandle shown = parts.ratings_panel;
    const std::string url = deployment.store.rating_url;
    with(
        [shown, url](engine::Button& rate, engine::Button& no, RemoteSettingsManager& manager) {
            rate.on_click.add(on(manager, [shown, url](RemoteSettingsManager& m) {
                m.OnClickOpenUrl(url);
                m.ratingDone();
                if (shown) shown->set_active(false);
            }));
            no.on_click.add(on(manager, [shown](RemoteSettingsManager& m) {
                m.ratingDone();
                if (shown) shown->set_active(false);
            }));
        },
        parts.rate_button, parts.no_rating_button, parts.remote_settings);
}

}  // namespace game
