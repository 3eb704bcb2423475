#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// The combo puzzle beside the play field. Its object's children are the
// puzzle cells, oldest first. For now it carries the end-of-level flags the
// game state controller reads and clears; the cell checks come later.
class MiniPuzzle : public engine::Behaviour {
public:
    // Every combo was already complete when an evaluation began; while it is
    // set, no game over is declared.
    bool LevelComplete_ = false;
    // One more counted match completes the level.
    bool PreLevelFinish_ = false;
    // This level's mystery bottle has been shown.
    bool DisplayMysteryBottle = false;
};

}  // namespace game
