/*
 * Holds the frame in a vector and remembers a resize until the next poll reports it once.
 */
#include "platform/display/HeadlessDisplay.h"

#include <algorithm>

#include "platform/gfx/Pixel.h"

namespace engine {

HeadlessDisplay::HeadlessDisplay(int width, int height) {
    resize(width, height);
    // Construction isn't a change of size, so the first poll mustn't report one.
    resize_pending_ = false;
}

void HeadlessDisplay::resize(int width, int height) {
    width_ = std::clamp(width, 1, max_side);
    height_ = std::clamp(height, 1, max_side);
    frame_.assign(static_cast<std::size_t>(width_) * height_, opaque_black);
    resize_pending_ = true;
}

void HeadlessDisplay::poll(InputEvents& events) {
    if (resize_pending_) events.resized = true;
    resize_pending_ = false;
}

}  // namespace engine
