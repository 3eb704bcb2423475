#pragma once
#include "levels/TileManager.h"
#include "platform/core/Behaviour.h"

namespace game {

// Opens the first level the way a level is chosen: with the whole per-level
// set-up and its level-start event. Made last, so it starts after every
// other behaviour of the scene.
class LevelOpener : public engine::Behaviour {
public:
    explicit LevelOpener(TileManager& loader) : loader_(&loader) {}
    void start() override {
        if (TileManager* loader = loader_.get()) loader->LoadLevel_ByIndex();
    }

private:
    engine::Ref<TileManager> loader_;
};

}  // namespace game
