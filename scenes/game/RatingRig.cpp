/*
 * Builds the prompt that asks for a store rating and connects its two answers to the
 * RemoteSettingsManager. build() creates it hidden and publishes the panel and both buttons;
 * wire() hands the panel to the loader and attaches the presses. The loader and the settings
 * manager must be in parts before wire() runs.
 */
#include "scenes/game/RatingRig.h"

#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"
#include "services/RemoteSettingsManager.h"

namespace game {

void RatingRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    const TwoAnswerPrompt prompt = make_two_answer_prompt(world, "RatingsPanel", 30, "Enjoying it?",
                                                          "Rate the game in your store: it helps a lot!",
                                                          {"Rate Button", "Rate"}, {"No Button", "No"});
    parts.rate_button = prompt.left;
    parts.no_rating_button = prompt.right;
    parts.ratings_panel = prompt.root;
}

void RatingRig::wire(GameParts& parts) const {
    // The loader gets the canvas object, so activating it shows the whole prompt.
    if (TileManager* loader = parts.loader.get()) loader->RatingsPanel = parts.ratings_panel;
    // Either answer: the prompt is not offered again.
    engine::ObjectHandle shown = parts.ratings_panel;
    // Copied into the handler, so the press does not depend on this local or on later changes to
    // deployment.
    const std::string url = deployment.store.rating_url;
    with(
        [shown, url](engine::Button& rate, engine::Button& no, RemoteSettingsManager& manager) {
            rate.on_click.add(on(manager, [shown, url](RemoteSettingsManager& m) {
                // Opening the store comes first, then the answer is recorded and the prompt
                // hidden. Nothing here waits to see whether a rating was given.
                m.OnClickOpenUrl(url);
                m.ratingDone();
                if (shown) shown->set_active(false);
            }));
            // Same ending as the other answer, without opening the store. The Close shortcut is on
            // this button, so backing out counts as an answer too.
            no.on_click.add(on(manager, [shown](RemoteSettingsManager& m) {
                m.ratingDone();
                if (shown) shown->set_active(false);
            }));
        },
        parts.rate_button, parts.no_rating_button, parts.remote_settings);
}

}  // namespace game
