#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"

namespace engine {
class AnimationClip;
class Animator;
}  // namespace engine

namespace game {

class PanelOptions;

// The menu controller of the menu scene and the game scene: fades the screen
// in when the scene starts, starts the scene's music, goes between the two
// scenes behind a fade to black while the music cross-fades, opens and
// closes the options menu, and clicks for the menu buttons.
class SceneOptions : public engine::Behaviour {
public:
    // A full-screen black overlay: "toTransparent" fades it out, "toOpaque" in.
    engine::Ref<engine::Animator> blackscreenAnimator;
    // Its length is the wait between the start of the fade to black and the
    // scene change.
    std::shared_ptr<const engine::AnimationClip> fadeToTransparentAnimationClip;

    static constexpr double music_crossfade_seconds = 2.0;

    // Raised when StartGame asks for the scene change; from then on the
    // scene is on its way out (changing_scene()).
    engine::EventHook SceneChangeAsked;
    bool changing_scene() const { return changing_scene_; }

    void PlayMusic();
    void StartGame(bool flag);
    void DisplayOptionsMenu(bool flag);
    void PlaySoundInPlaylist(int index);
    // Clicks; the application goes on (the back key is the way out).
    void QuitGame();

    PanelOptions* panel_options() const;

    void awake() override;
    void start() override;

private:
    void click();
    double fade_seconds() const;

    engine::Ref<PanelOptions> panelOptions;
    bool changing_scene_ = false;
};

}  // namespace game
