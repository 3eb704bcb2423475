/*
 * Opening runs on a countdown: play() swaps the sprite and fills `left_`, update() drains it and
 * moves the picture, and settle() restores the closed sprite and resting height. A positive
 * `left_` is the only mark that an opening is running.
 */
#include "presentation/ChestOpening.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/AudioService.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace game {

void ChestOpening::play() {
    auto* image = game_object().get<engine::UiImage>();
    auto* rect = game_object().get<engine::UiRect>();
    if (!image || !rect) return;
    // A second play() in mid-hop must keep the old height: resting at 10 and raised by 3, it would
    // otherwise take 7 as its rest.
    if (!opening()) rest_y_ = rect->offset.y;
    image->sprite = open;
    left_ = seconds;
    if (engine::AudioService* audio = world().services().audio; audio && clip) audio->play_sound_effect(clip);
}

void ChestOpening::update() {
    if (!opening()) return;
    left_ -= world().time().unscaled_delta();
    if (left_ <= 0) {
        settle();
        return;
    }
    // Up three pixels and down again in the first half; open in the second.
    const double t = 1 - left_ / seconds;
    // With 0.45 s left, t is 0.25 and the sine peaks, giving 3. Rounding keeps the hop to whole
    // pixels.
    const float hop = t < 0.5 ? std::round(static_cast<float>(3 * std::sin(t * 2 * 3.14159265))) : 0.f;
    if (auto* rect = game_object().get<engine::UiRect>()) rect->offset.y = rest_y_ - hop;
}

void ChestOpening::on_disable() {
    if (opening()) settle();
}

void ChestOpening::settle() {
    left_ = 0;
    if (auto* rect = game_object().get<engine::UiRect>()) rect->offset.y = rest_y_;
    if (auto* image = game_object().get<engine::UiImage>()) image->sprite = closed;
}

}  // namespace game
