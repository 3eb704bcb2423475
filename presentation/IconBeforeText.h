#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiText;
}

namespace game {

// On an icon: it stands just left of `text`'s ink, however wide the text is
// now, and is not drawn where it would cover `clear_of`'s ink (a balance
// long enough to reach it) or while the text is empty.
class IconBeforeText : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiText> clear_of;
    int gap = 1;  // art pixels between the icon and the text

    void late_update() override;
};

}  // namespace game
