#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

// The options' language button: it reads the language in use in its own
// words ("Deutsch") and, pressed, goes on to the next language, which every
// shown text takes at once and the settings store keeps.
class LanguageSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> label;

    void NextLanguage();
    void Refresh();

    void on_enable() override { Refresh(); }
};

}  // namespace game
