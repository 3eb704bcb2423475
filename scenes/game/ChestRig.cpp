/*
 * Builds the timed chest in two halves: an object of its own with the TimedReward and its sound,
 * and a button with picture and countdown on the level selection. The reward is not a child of
 * that screen, so hiding the screen does not disable it. GameParts brings the screen in and takes
 * the chest and its button out.
 */
#include "scenes/game/ChestRig.h"

#include "platform/services/AudioService.h"
#include "platform/services/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/TimedReward.h"
#include "scenes/Palette.h"

namespace game {

void ChestRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& object = world.create("TimedReward");
    auto& chest = object.add<TimedReward>();
    chest.mstoWait = static_cast<float>(wait_ms_);
    chest.matchparticle = templates_.pickup_effect();
    chest.mysterybottlesfx = &object.add<engine::AudioSource>();
    if (auto* audio = world.services().audio) chest.mysterybottleclip = audio->load_clip("mysterybottle");
    parts.chest = &chest;

    engine::GameObject* select = parts.select_screen.get();
    // The rig that makes select_screen has to be built earlier. Without the screen the chest is
    // still in `parts`, but it has no button or text, and chest_button is not set here.
    if (!engine::expect(select, *parts.log, "the game scene has no select_screen")) return;
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    auto& button_object =
        engine::make_ui_object(world, *select, "Chest Button", UiLayout::at(anchor::bottom, {14, -22}, {71, 12}));
    auto& face = button_object.add<engine::UiImage>(palette::slate);
    auto& button = button_object.add<engine::Button>();
    button.target_graphic = &face;
    auto& picture = engine::make_image(world, button_object, "Chest", UiLayout::at(anchor::left, {1, 0}, {16, 11}),
                                       assets.sprite("chest"));
    picture.native_size = true;
    // The picture and the timer let taps through, so the whole face beneath them works as the
    // button.
    picture.raycast_target = false;
    // The picture takes x 1 to 17 and the timer 17 to 70 of the button's 71 pixels, so widening
    // one means moving the other.
    auto& timer = engine::make_text(world, button_object, "Timer", UiLayout::at(anchor::left, {17, 0}, {53, 8}), "",
                                    palette::gold);
    timer.raycast_target = false;
    chest.TimedRewardButton = &button;
    chest.timertext = &timer;
    parts.chest_button = &button;
}

}  // namespace game
