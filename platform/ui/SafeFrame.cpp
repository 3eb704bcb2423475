#include "platform/ui/SafeFrame.h"

#include <algorithm>

namespace engine {
namespace {

// Whole art pixels needed to clear `inset` screen pixels when `bar` of them
// lie outside the picture already.
int art_inset(int inset, int bar, int scale) {
    const int left_over = inset - std::max(bar, 0);
    return left_over <= 0 ? 0 : (left_over + scale - 1) / scale;
}

}  // namespace

IntRect safe_frame(int art_width, int art_height, const IntRect& viewport, int scale, int screen_width,
                   int screen_height, const Insets& safe) {
    if (scale < 1) scale = 1;
    const int left = art_inset(safe.left, viewport.x, scale);
    const int right = art_inset(safe.right, screen_width - viewport.x - viewport.width, scale);
    const int bottom = art_inset(safe.bottom, viewport.y, scale);
    const int top = art_inset(safe.top, screen_height - viewport.y - viewport.height, scale);
    return {left, top, std::max(art_width - left - right, 0), std::max(art_height - top - bottom, 0)};
}

}  // namespace engine
