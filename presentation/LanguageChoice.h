#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/Texts.h"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace game {

// The settings store's key of the language the player picked in the options.
inline constexpr const char* language_setting = "language";

// The language the game starts in: the one asked for on the command line,
// else the one the player picked, else the first of the system's preferred
// locales the game has a table for, else English. An asked or stored code
// the game has no table for is logged and passed over.
std::string starting_language(const engine::Texts& texts, std::string_view asked, const engine::SettingsStore* settings,
                              const std::vector<std::string>& system_locales, engine::Log& log);

// The player picks `code` in the options: it is kept in the settings store
// and every shown text says itself again in it at once. False for a code
// the game has no table for (nothing changes).
bool change_language(engine::World& world, std::string_view code);

// The language after the one in use, in the options' order, round again
// after the last.
std::string next_language(const engine::Texts& texts);

}  // namespace game
