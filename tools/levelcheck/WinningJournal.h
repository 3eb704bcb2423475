#pragma once
#include <filesystem>
#include <string>

#include "levels/LevelSpec.h"
#include "scenes/GameContent.h"
#include "tools/levelcheck/SearchBoard.h"

namespace levelcheck {

// The journal of `line` played on level `number` (1-based) as the game
// itself would keep it (docs/journal.md): a first start of that level,
// headless, without tutorials, the line's taps on the switch and the lanes
// at the steps the checker made them, ending once the level is won. The
// game's `--replay` of it ends where the checker's run did. Empty, with
// why in `error`, when the line does not win.
std::string winning_journal(const game::GameContent& base, const game::LevelSpec& level, int number, const Line& line,
                            const std::filesystem::path& data_folder, std::string& error);

}  // namespace levelcheck
