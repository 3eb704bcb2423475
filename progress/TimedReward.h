#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Vec.h"
#include "platform/services/AudioClip.h"

namespace engine {
class AudioSource;
class Button;
class ParticleSystem;
class UiText;
}  // namespace engine

namespace game {

// The timed chest: a button that opens once per waiting period. The time of
// the last opening is kept in the settings store, so the wait goes on across
// restarts; while the chest is closed its text counts down. It also plays
// the pickup sound and sparkle of a collected mystery bottle.
class TimedReward : public engine::Behaviour {
public:
    static constexpr const char* last_open_key = "LastChestOpen3";

    engine::Ref<engine::Button> TimedRewardButton;  // interactive exactly when the chest can be opened
    engine::Ref<engine::UiText> timertext;          // "OPEN", the countdown, or empty
    float mstoWait = 5000;                          // waiting period, milliseconds
    engine::Template matchparticle;                 // the mystery bottle's pickup sparkle
    engine::Ref<engine::AudioSource> mysterybottlesfx;
    engine::AudioClipHandle mysterybottleclip;  // what mysterybottlesfx plays

    void OnClickOpenChest();
    void MysteryBottleCollectedEffects(engine::Vec3 position);

    // The countdown for `seconds` left, to the nearest second: "1h:05m:09s".
    // Neither the minutes nor the seconds ever read 60.
    static std::string countdown_text(float seconds);
    // A stored opening time: an unsigned decimal number and nothing else.
    static std::optional<std::uint64_t> parse_ticks(std::string_view text);

    float seconds_left() const;  // below 0 once the chest is ready
    engine::ParticleSystem* pickup_effect() const;

    void start() override;
    void update() override;

private:
    bool IsChestReady();
    std::uint64_t now_ticks() const;
    bool read_last_opening();
    void set_text(const std::string& value);
    void set_interactable(bool on);
    bool interactable() const;

    std::uint64_t lastchestopen = 0;
    engine::Ref<engine::ParticleSystem> matchparticleTemp;
};

}  // namespace game
