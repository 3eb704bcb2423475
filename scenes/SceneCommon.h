#pragma once
#include "platform/core/EventHook.h"
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/Palette.h"

namespace game {

// The narrowest art the scenes are laid out for: the seven lanes with the
// puzzle column left of them and the bottle displays right of them, and the
// panels with their margins (a 9:16 screen at 810 x 1440 leaves exactly this).
inline constexpr int narrowest_art_width = 101;

// The camera every scene uses: a rig that snaps to the art-pixel grid and,
// below it, the orthographic camera with its pixel-perfect sizing, never
// narrower than `narrowest_art_width` (taller screens get taller art).
engine::GameObject& make_pixel_camera(engine::World& world, engine::Color background);
// The whole number of screen pixels across that camera gives one art pixel
// on a screen of w x h pixels (a page shows its art that much larger).
int art_pixel_scale(int screen_w, int screen_h);

// An action on a behaviour of the scene that does nothing once the
// behaviour is gone (hooks still fire while a scene is taken down).
template <class T, class F>
engine::EventHook::Action on(T& behaviour, F action) {
    engine::Ref<T> ref = &behaviour;
    return [ref, action] {
        if (T* b = ref.get()) action(*b);
    };
}

// The colour behind everything, where no art is drawn.
inline constexpr engine::Color night = palette::night;

// The game's title picture, twice its art size, centred at height `y`.
engine::GameObject& make_title_mark(engine::World& world, const Assets& assets, float y);

// The field's background tiles over the whole view and a little beyond.
engine::GameObject& make_field_background(engine::World& world, const Assets& assets);

}  // namespace game
