/*
 * Shows or hides the update panel by comparing two version numbers, and passes button presses to
 * the world's address opener and settings store, either of which a run may lack at the cost of a
 * warning.
 */
#include "services/RemoteSettingsManager.h"

#include "levels/RatingPrompt.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/SettingsStore.h"

namespace game {

void RemoteSettingsManager::CheckForUpdate() {
    // Version 5 against an announced 6 shows the panel; equal or older announcements hide it.
    if (engine::GameObject* panel = GameUpdatepanel.get()) panel->set_active(CurrentAppVersion < Remotevalue);
}

bool RemoteSettingsManager::OnClickOpenUrl(std::string url) {
    engine::UrlOpener* opener = world().services().url_opener;
    if (!opener) {
        world().log().warning("No way to open addresses in this run");
        return false;
    }
    return opener->open(url);
}

void RemoteSettingsManager::ratingDone() {
    engine::SettingsStore* settings = world().services().settings;
    if (!settings) {
        world().log().warning("No settings store: the rating prompt may be offered again");
        return;
    }
    settings->set_int(rating_prompt::key, 1);
}

}  // namespace game
