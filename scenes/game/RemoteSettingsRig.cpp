/*
 * Sets up the update prompt and the manager that remote values feed. build() makes the prompt,
 * gives the RemoteSettingsManager its starting values and binds the deployment's remote keys to
 * its fields. wire() then connects the two buttons: Update asks the manager to open the store
 * address, Later only hides the panel.
 */
#include "scenes/game/RemoteSettingsRig.h"

#include "platform/services/RemoteSettingsBinding.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/ModalPanel.h"
#include "scenes/game/StoreLinkFailure.h"
#include "services/RemoteSettingsManager.h"

namespace game {
namespace {

// The fields a remote key may feed, by the name the deployment gives them.
void bind_fields(engine::World& world, const DeploymentSettings& deployment, RemoteSettingsManager& manager,
                 engine::RemoteSettingsBinding& binding) {
    // Held as a reference that is checked on use, so a value that arrives after the manager is
    // gone is ignored.
    engine::Ref<RemoteSettingsManager> ref = &manager;
    for (const auto& [field, key] : deployment.remote_settings.fields) {
        // Fields are matched by their full name. An unknown one is logged and skipped, and the
        // others are still bound. To let a key feed another field, add a branch here.
        if (field == "RemoteSettingsManager.Remotevalue")
            binding.bind(key, [ref](std::int32_t v) {
                if (RemoteSettingsManager* m = ref.get()) m->Remotevalue = v;
            });
        else
            world.log().warning("Remote settings: the scene has no field " + field + " to feed");
    }
}

}  // namespace

void RemoteSettingsRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    const TwoAnswerPrompt prompt =
        make_two_answer_prompt(world, "Update Canvas", 30, "update.title", "update.message",
                               {"Update Button", "update.update"}, {"Later Button", "update.later"});
    parts.update_panel = prompt.root;
    parts.update_button = prompt.left;
    parts.update_later_button = prompt.right;

    auto& object = world.create("RemoteSettingsManager");
    auto& manager = object.add<RemoteSettingsManager>();
    manager.CurrentAppVersion = BL_VERSION_CODE;
    // Set before bind_fields(), so this zero cannot overwrite a value that a binding has
    // delivered.
    manager.Remotevalue = 0;  // until the remote settings say otherwise
    manager.GameUpdatepanel = prompt.root;
    bind_fields(world, deployment, manager, object.add<engine::RemoteSettingsBinding>());
    parts.remote_settings = &manager;
}

void RemoteSettingsRig::wire(GameParts& parts) const {
    // A store that cannot be opened is told; the prompt shows again at the
    // next start while the update is due.
    with(
        [this](engine::Button& update, engine::Button& later, RemoteSettingsManager& manager) {
            std::string url = deployment.store.update_here();
            engine::Ref<engine::Button> update_ref = &update;
            engine::Ref<engine::Button> later_ref = &later;
            // The handler keeps its own copy of the address and no pointer to this rig, so a click
            // does not depend on the rig still existing.
            update.on_click.add(on(manager, [url, update_ref, later_ref](RemoteSettingsManager& m) {
                // The order matters: the address is opened first, whether or not the buttons still
                // exist. They are needed only to report a failure.
                if (!m.OnClickOpenUrl(url) && update_ref && later_ref)
                    tell_store_failed(*update_ref.get(), *later_ref.get());
            }));
        },
        parts.update_button, parts.update_later_button, parts.remote_settings);
    // Wired apart from Update because it needs only its button and the panel: Later still closes
    // the prompt when there is no manager.
    engine::ObjectHandle panel = parts.update_panel;
    if (engine::Button* later = parts.update_later_button.get())
        later->on_click.add([panel] {
            if (panel) panel->set_active(false);
        });
}

}  // namespace game
