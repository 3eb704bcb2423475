#pragma once
#include "platform/math/Insets.h"
#include "platform/math/Rect.h"

namespace engine {

// The part of an art frame that lies inside a screen's safe area. `viewport`
// is where the frame is shown, in screen pixels from the bottom-left, each
// art pixel `scale` screen pixels square; `screen` is the screen's size and
// `safe` its insets. A bar beside the viewport counts towards the inset, and
// an art pixel that is only partly safe is left out.
IntRect safe_frame(int art_width, int art_height, const IntRect& viewport, int scale, int screen_width,
                   int screen_height, const Insets& safe);

}  // namespace engine
