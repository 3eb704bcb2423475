#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiText;
}

namespace game {

// On a panel: its texts stand one under the other from `top`, each as tall
// as its words wrapped at spaces to its width, and the panel is as much
// taller than `base_height` as the texts take beyond one line each. A
// language whose lines are long wraps them, and the panel's picture and
// button stay clear of them. The panel grows no taller than its parent.
class TextStack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::UiText>> texts;
    float top = 0;
    float base_height = 0;  // the panel's height with every text on one line

    void late_update() override;
};

}  // namespace game
