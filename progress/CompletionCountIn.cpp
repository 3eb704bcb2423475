/*
 * Lights the earned stars one after another and then counts the coins up from 0, both worked out
 * from a single elapsed time that begin() resets. A press moves that time straight to the end.
 */
#include "progress/CompletionCountIn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/services/AudioService.h"
#include "platform/ui/UiText.h"
#include "progress/Currencymanager.h"

namespace game {

void CompletionCountIn::on_disable() {
    elapsed_ = 1e9;
    coins_known_ = true;
}

void CompletionCountIn::begin() {
    elapsed_ = 0;
    earned_ = 0;
    lit_ = 0;
    coins_known_ = false;
    if (engine::GameObject* row = stars.get())
        for (engine::GameObject* star : row->children()) {
            // The earned stars must be active before begin() is called, as they are counted here
            // and then hidden.
            if (star->active_self()) ++earned_;
            star->set_active(false);
        }
}

void CompletionCountIn::update() {
    if (!counting()) return;
    if (!coins_known_) {
        // The payment is read at the first update after begin(), and without a manager it counts
        // as 0.
        const Currencymanager* cm = CM.get();
        coins_ = cm ? cm->last_paid() : 0;
        coins_known_ = true;
    }
    const bool skipped = world().input().pressed_anything();
    elapsed_ = skipped ? finish_seconds() : elapsed_ + world().time().unscaled_delta();
    // Skipping lights the remaining stars in one go, without their sounds.
    light_stars(!skipped);
    show_coins();
}

void CompletionCountIn::light_stars(bool with_sound) {
    // The first star is due at lead() itself. If star_seconds were 0.5, then 1.2 s after the lead
    // the floor is 2 and three stars are due, though no more than earned_.
    const int due = std::clamp(static_cast<int>(std::floor((elapsed_ - lead()) / star_seconds)) + 1, 0, earned_);
    engine::GameObject* row = stars.get();
    for (; lit_ < due; ++lit_) {
        if (row && static_cast<std::size_t>(lit_) < row->child_count())
            row->child(static_cast<std::size_t>(lit_))->set_active(true);
        const auto index = static_cast<std::size_t>(lit_);
        engine::AudioService* audio = world().services().audio;
        if (with_sound && audio && index < star_clips.size() && star_clips[index])
            audio->play_sound_effect(star_clips[index]);
    }
}

void CompletionCountIn::show_coins() {
    engine::UiText* text = coins_text.get();
    if (!text) return;
    // The coins start one star step after the last star, or right at the lead when no star was
    // earned.
    const double start = lead() + earned_ * star_seconds;
    const double fraction = std::clamp((elapsed_ - start) / coin_seconds, 0.0, 1.0);
    text->text = std::to_string(static_cast<std::int32_t>(std::lround(coins_ * fraction)));
}

}  // namespace game
