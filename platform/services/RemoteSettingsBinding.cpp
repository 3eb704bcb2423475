/*
 * Writes remote values into the bound fields once for each new revision, so between documents a
 * field can change without being overwritten on the next update.
 */
#include "platform/services/RemoteSettingsBinding.h"

#include "platform/core/World.h"
#include "platform/services/RemoteSettings.h"

namespace engine {

void RemoteSettingsBinding::apply() {
    const RemoteSettings* remote = world().services().remote_settings;
    if (!remote || remote->revision() == applied_revision_) return;
    applied_revision_ = remote->revision();
    for (const Binding& b : bindings_)
        if (auto value = remote->get_int(b.key)) b.set(*value);
}

}  // namespace engine
