#include "levels/RatingPrompt.h"

#include "platform/core/World.h"
#include "platform/storage/SettingsStore.h"

namespace game {

bool rating_prompt::due(std::int32_t levels_completed, const engine::SettingsStore* settings) {
    return levels_completed > levels_before_asking && settings && !settings->has_key(key);
}

void ratingDone(engine::World& world) {
    engine::SettingsStore* settings = world.services().settings;
    if (!settings) {
        world.log().warning("No settings store: the rating prompt's answer is not kept");
        return;
    }
    settings->set_int(rating_prompt::key, 1);
}

}  // namespace game
