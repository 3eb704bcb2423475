#pragma once
#include <string>

namespace engine {

// The game's standard play events. Level numbers are as the caller gives
// them (the level events count from 1, the skip event from 0).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void level_start(int level) = 0;
    virtual void level_complete(int level) = 0;
    virtual void game_over(int level) = 0;
    virtual void level_skip(int level) = 0;
    // A purchase in the shop paid with the in-game currency; `item` is its id.
    virtual void store_item_click(std::string item) = 0;
};

}  // namespace engine
