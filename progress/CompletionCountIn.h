#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/services/AudioClip.h"

namespace engine {
class UiText;
}

namespace game {

class Currencymanager;

// The level-complete panel tells its result in turn: a moment after it
// comes in, the stars the level earned light one by one, each with its own
// sound, and then the coins paid count up from 0. All on real time; a tap
// or a key tells the rest at once (without the sounds).
class CompletionCountIn : public engine::Behaviour {
public:
    static constexpr double lead_seconds = 0.35;  // the panel fades in first
    static constexpr double star_seconds = 0.3;
    static constexpr double coin_seconds = 0.5;
    // Real seconds the panel stays unseen before its fade (PanelFadeIn's hold).
    double hold_seconds = 0;

    engine::ObjectHandle stars;                       // the star icons, as its children
    engine::Ref<engine::UiText> coins_text;           // the coins paid
    engine::Ref<Currencymanager> CM;                  // says what was paid
    std::vector<engine::AudioClipHandle> star_clips;  // the first, second and third star

    // The panel has opened and its stars are set: they go dark, to be lit
    // again in turn. The coins are read on the next frame, once paid.
    void begin();
    bool counting() const { return elapsed_ < finish_seconds(); }
    int stars_lit() const { return lit_; }

    void update() override;
    void on_disable() override;

private:
    void light_stars(bool with_sound);
    void show_coins();
    double lead() const { return hold_seconds + lead_seconds; }
    double finish_seconds() const { return lead() + earned_ * star_seconds + coin_seconds; }

    double elapsed_ = 1e9;
    bool coins_known_ = true;
    int earned_ = 0, lit_ = 0;
    std::int32_t coins_ = 0;
};

}  // namespace game
