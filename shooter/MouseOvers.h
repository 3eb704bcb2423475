#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace engine {
class SpriteRenderer;
class TiledSpriteRenderer;
}  // namespace engine

namespace game {

// Tints a sprite (a single one or a tiled one, such as a lane) while the
// pointer is over it and play accepts input; the tint goes when the pointer
// leaves, whatever the input gate says.
class MouseOvers : public engine::Behaviour {
public:
    engine::Color MouseOverColor = engine::Color::white();

    void awake() override;
    void on_pointer_enter() override { on_pointer_over(); }
    void on_pointer_over() override;
    void on_pointer_exit() override;

private:
    void paint(engine::Color colour);

    engine::Ref<engine::SpriteRenderer> spr;
    engine::Ref<engine::TiledSpriteRenderer> tiled;
    engine::Color Orignalcolr = engine::Color::white();
};

}  // namespace game
