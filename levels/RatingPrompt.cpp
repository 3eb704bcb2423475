/*
 * Decides whether to ask for a rating: 13 completed levels are too few, 14 enough.
 */
#include "levels/RatingPrompt.h"

#include "platform/storage/SettingsStore.h"

namespace game {

bool rating_prompt::due(std::int32_t levels_completed, const engine::SettingsStore* settings) {
    return levels_completed > levels_before_asking && settings && !settings->has_key(key);
}

}  // namespace game
