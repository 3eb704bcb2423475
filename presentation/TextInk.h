#pragma once
#include "platform/math/Rect.h"

namespace engine {
class Canvas;
class GameObject;
class PixelFont;
class UiText;
}  // namespace engine

namespace game {

// The canvas `o` is drawn on (its own or its nearest parent's), if any.
const engine::Canvas* canvas_above(const engine::GameObject& o);

// Where `text` puts ink, in art pixels, drawn with `font` at scale 1.
engine::IntRect ink_of(const engine::UiText& text, const engine::PixelFont& font);

// Two rectangles with room in them that share a pixel.
bool overlap(const engine::IntRect& a, const engine::IntRect& b);

}  // namespace game
