#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

// The rating prompt asks once the player has completed 14 levels, and never
// again after it has been answered: the answer is the key "showrateus" in
// the settings store (RemoteSettingsManager::ratingDone writes it), which
// nothing deletes.
namespace rating_prompt {

inline constexpr std::string_view key = "showrateus";
// The prompt is offered with more completed levels than this.
inline constexpr std::int32_t levels_before_asking = 13;

// Whether the prompt is to be shown. Without a settings store the answer
// could not be kept, so it is not asked.
bool due(std::int32_t levels_completed, const engine::SettingsStore* settings);

}  // namespace rating_prompt

}  // namespace game
