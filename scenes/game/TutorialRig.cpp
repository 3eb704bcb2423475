#include "scenes/game/TutorialRig.h"

#include "levels/TileManager.h"
#include "levels/TutorialManager.h"
#include "levels/TutorialPanels.h"
#include "platform/services/AudioServiceObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "presentation/TextStack.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

// The field behind a panel, as dark as the transition cover dims it, so the
// cover's "SceneTout" fades on from where the panel leaves off.
constexpr Color dim{0, 0, 0, 0.6f};

engine::GameObject& make_tutorial_panel(engine::World& world, const Assets& assets, engine::GameObject& canvas,
                                        const TutorialPanelSpec& spec, engine::GameObject& audio) {
    // Full screen, so taps while it shows reach neither the lanes nor the HUD.
    auto& panel = engine::make_panel(world, canvas, spec.name, UiLayout::fill(), dim).game_object();
    auto& box = engine::make_panel(world, panel, "Box", UiLayout::centred({92, 84}), palette::panel).game_object();
    auto& picture = engine::make_image(world, box, "Picture", UiLayout::at(anchor::top, {0, 4}, {64, 40}),
                                       assets.sprite(spec.picture));
    picture.raycast_target = false;
    // Each line is said from "tutorial.<panel>.<line>"; a panel no table
    // knows shows its file's lines. A line too long for the box wraps, and
    // the box grows with it.
    auto& stack = box.add<TextStack>();
    stack.top = 47;
    stack.base_height = 84;
    for (std::size_t i = 0; i < spec.lines.size(); ++i) {
        auto& line = engine::make_text(world, box, "Line" + std::to_string(i + 1),
                                       UiLayout::at(anchor::top, {0, 47 + 10 * static_cast<float>(i)}, {88, 10}),
                                       spec.lines[i], Color::white());
        line.wrap = true;
        const std::string key = "tutorial." + spec.name + "." + std::to_string(i + 1);
        if (texts_of(world).has_text(key)) show_said(line, key);
        stack.texts.emplace_back(&line);
    }
    auto& tutorial = panel.add<TutorialManager>();
    tutorial.tutpanel = &panel;
    tutorial.Audiomanager = &audio;
    engine::ObjectHandle audio_object = &audio;
    // Closing lets the game run again and brings the sound back.
    auto& close = engine::make_button(world, box, "Close Button", UiLayout::at(anchor::bottom, {0, -4}, {40, 12}), "",
                                      palette::gold_button(), on(tutorial, [audio_object](TutorialManager& t) {
                                          t.unlock();
                                          if (audio_object) audio_object->set_active(true);
                                      }));
    close.shortcut = engine::ButtonShortcut::Close;  // Escape, a pad's Start
    show_said(close, "button.ok");
    panel.set_active(false);
    return panel;
}

}  // namespace

void TutorialRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& audio = world.create("Audio Manager");
    audio.add<engine::AudioServiceObject>();
    parts.audio_object = &audio;
    auto& canvas = engine::make_canvas(world, "Tutorial Canvas", 15).game_object();
    for (const TutorialPanelSpec& spec : content_.tutorials.panels) {
        engine::GameObject& panel = make_tutorial_panel(world, assets, canvas, spec, audio);
        // wire() walks this list, and so does the pause handler in Wiring.cpp, which shows no
        // pause panel while one of these is up.
        parts.tutorial_panels.emplace_back(&panel);
        parts.named_objects.emplace_back(&panel);
    }
}

// The references are taken as they stand now, so parts.transition and parts.sm must be set before
// this runs. A missing panel or loader is skipped and the rest is still wired.
void TutorialRig::wire(GameParts& parts) const {
    for (const auto& panel : parts.tutorial_panels)
        if (panel)
            if (auto* tutorial = panel->get<TutorialManager>()) tutorial->imganim = parts.transition;
    if (TileManager* loader = parts.loader.get()) {
        loader->SM = parts.sm;
        loader->show_tutorials = content_.show_tutorials;
    }
}

}  // namespace game
