#pragma once
#include "app/CommandLine.h"
#include "platform/display/WindowDisplay.h"
#include "platform/storage/SettingsStore.h"

namespace app {

// The window opens as the player left it: the size (unless --size says
// otherwise) and full screen or not, kept in the settings store.
inline constexpr const char* window_width_key = "WindowWidth";
inline constexpr const char* window_height_key = "WindowHeight";
inline constexpr const char* window_fullscreen_key = "WindowFullscreen";

engine::WindowOptions window_options(const Options& options, const engine::SettingsStore& settings);
// Keeps the window's size and full screen for the next start.
void remember_window(const engine::WindowDisplay& window, engine::SettingsStore& settings);

}  // namespace app
