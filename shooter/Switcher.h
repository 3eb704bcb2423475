#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerController;

// A bottle switch beside the field: the next-bottle switch steps the
// character's hand on to the level's following bottle; a per-colour switch
// picks the bottle at `index` and shows that bottle's look. It works only
// through the shooter.
class Switcher : public engine::Behaviour {
public:
    int index = 0;  // the bottle this switch shows, a position in the shooter's bottles

    void OnClickNextBottle();
    void OnClickChangeColorindividual(int i);
    // The level's bottles changed: the switch shows the bottle at its position.
    void UpdateColorEvent();

    engine::SpriteRenderer* look() const;

    void awake() override;
    void on_enable() override;
    void start() override;

private:
    void refresh();

    engine::Ref<PlayerController> plc;
    engine::Ref<engine::SpriteRenderer> spr;
};

}  // namespace game
