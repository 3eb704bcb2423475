// How a window in a browser page follows the page: the page's size in
// device pixels, over the game's whole-number scale, is the size of the
// window, its surface and the canvas's backing store (the game's art), and
// the canvas is shown that many times larger, pixel for pixel, filling the
// page to within a scale's width. The browser's compositor does the copy up
// a window's frame does on a desktop. On a desktop the window manager sizes
// the window.
#include <algorithm>

#include "platform/display/WindowDisplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, bl_page_pixels, (int vertical), {
  var probe = document.getElementById('screen');
  var box = (probe || Module.canvas).getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  return Math.round((vertical ? box.height : box.width) * ratio);
});
// The canvas's size on the page, given in device pixels.
EM_JS(void, bl_page_show_canvas, (int width, int height), {
  var ratio = window.devicePixelRatio || 1;
  Module.canvas.style.width = (width / ratio) + 'px';
  Module.canvas.style.height = (height / ratio) + 'px';
});
// 0 left, 1 top, 2 right, 3 bottom: the page's safe area (env(safe-area-inset-*)) in device pixels.
EM_JS(int, bl_page_safe_inset, (int side), {
  var probe = document.getElementById('safe-area');
  if (!probe) return 0;
  var style = getComputedStyle(probe);
  var value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
  return Math.ceil((parseFloat(value) || 0) * (window.devicePixelRatio || 1));
});
// clang-format on
#endif

namespace engine {

void WindowDisplay::follow_page([[maybe_unused]] InputEvents& events) {
#ifdef __EMSCRIPTEN__
    if (!window_) return;
    const int page_w = bl_page_pixels(0), page_h = bl_page_pixels(1);
    if (page_w <= 0 || page_h <= 0) return;
    const int scale = std::max(1, page_scale_ ? page_scale_(page_w, page_h) : 1);
    const int w = std::max(1, page_w / scale), h = std::max(1, page_h / scale);
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    if (w != now_w || h != now_h || scale != page_scale_now_) {
        SDL_SetWindowSize(window_, w, h);
        bl_page_show_canvas(w * scale, h * scale);
        page_scale_now_ = scale;
        fetch_surface();
        events.resized = true;
    }
    const auto inset = [scale](int side) { return (bl_page_safe_inset(side) + scale - 1) / scale; };
    safe_insets_ = {inset(0), inset(1), inset(2), inset(3)};
#endif
}

}  // namespace engine
