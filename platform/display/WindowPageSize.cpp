// How a window in a browser page follows the page: the canvas is laid out by
// the page (the whole of it), and the window, its surface and the canvas's
// backing store take that size in device pixels, so a phone's screen gets
// every one of its pixels. On a desktop the window manager does this.
#include "platform/display/WindowDisplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, bl_page_canvas_pixels, (int vertical), {
  var box = Module.canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  return Math.round((vertical ? box.height : box.width) * ratio);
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
    const int w = bl_page_canvas_pixels(0), h = bl_page_canvas_pixels(1);
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    if (w > 0 && h > 0 && (w != now_w || h != now_h)) {
        SDL_SetWindowSize(window_, w, h);
        fetch_surface();
        events.resized = true;
    }
    safe_insets_ = {bl_page_safe_inset(0), bl_page_safe_inset(1), bl_page_safe_inset(2), bl_page_safe_inset(3)};
#endif
}

}  // namespace engine
