/*
 * Makes the rating prompt and decides what each answer does. build() creates the panel with its
 * two buttons and stores them in parts; wire() hands the panel to the level loader and adds the
 * click handlers. Both handlers act on the RemoteSettingsManager and share one flag that remembers
 * whether opening the store has failed.
 */
#include "scenes/game/RatingRig.h"

#include <memory>

#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"
#include "scenes/game/StoreLinkFailure.h"
#include "services/RemoteSettingsManager.h"

namespace game {

void RatingRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    const TwoAnswerPrompt prompt = make_two_answer_prompt(world, "RatingsPanel", 30, "rating.title", "rating.message",
                                                          {"Rate Button", "rating.rate"}, {"No Button", "answer.no"});
    parts.rate_button = prompt.left;
    parts.no_rating_button = prompt.right;
    parts.ratings_panel = prompt.root;
}

void RatingRig::wire(GameParts& parts) const {
    if (TileManager* loader = parts.loader.get()) loader->RatingsPanel = parts.ratings_panel;
    // Either answer closes the prompt for good, unless the store could not
    // be opened: then the player is told, and it is offered again later.
    engine::ObjectHandle shown = parts.ratings_panel;
    const std::string url = deployment.store.rating_here();
    // Each handler copies what it captures, so a plain bool would become two separate flags. With
    // the shared one, a failed Rate sets it to true, and a following No closes the panel without
    // calling ratingDone().
    auto failed = std::make_shared<bool>(false);
    with(
        [shown, url, failed](engine::Button& rate, engine::Button& no, RemoteSettingsManager& manager) {
            engine::Ref<engine::Button> rate_ref = &rate;
            engine::Ref<engine::Button> no_ref = &no;
            rate.on_click.add(on(manager, [shown, url, failed, rate_ref, no_ref](RemoteSettingsManager& m) {
                if (!m.OnClickOpenUrl(url)) {
                    *failed = true;
                    if (rate_ref && no_ref) tell_store_failed(*rate_ref.get(), *no_ref.get());
                    // Leaves before ratingDone() and the hiding, so the panel stays up and the
                    // answer is not recorded.
                    return;
                }
                m.ratingDone();
                if (shown) shown->set_active(false);
            }));
            no.on_click.add(on(manager, [shown, failed](RemoteSettingsManager& m) {
                if (!*failed) m.ratingDone();
                if (shown) shown->set_active(false);
            }));
        },
        parts.rate_button, parts.no_rating_button, parts.remote_settings);
}

}  // namespace game
