#pragma once

namespace engine {

// What a key or pad button may press a button for (see Control.h): Escape
// closes the panel on top (`Close`), else pauses or resumes (`Pause`); Tab
// presses `SwitchBottle`.
enum class ButtonShortcut { None, Pause, Close, SwitchBottle };

}  // namespace engine
