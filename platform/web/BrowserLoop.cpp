#include "platform/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <utility>

namespace engine::web {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> done;
    std::function<void()> hidden;
    std::function<double()> resting;
};

// A rest shorter than this keeps the animation frames coming.
constexpr double shortest_pause = 0.05;

// The page's input listeners (shell.html) resume a paused loop at once.
void pause_frames(double seconds) {
    emscripten_pause_main_loop();
    EM_ASM({ Module.bottleLanesPaused = true; });
    emscripten_async_call(
        [](void*) {
            if (EM_ASM_INT({ return Module.bottleLanesPaused ? 1 : 0; })) {
                EM_ASM({ Module.bottleLanesPaused = false; });
                emscripten_resume_main_loop();
            }
        },
        nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (event->hidden && frames->hidden) frames->hidden();
    return EM_FALSE;
}

const char* page_going(int, const void*, void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->hidden) frames->hidden();
    return nullptr;  // no "leave this page?" question
}

void one_frame(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) {
        if (const double rest = frames->resting ? frames->resting() : 0; rest >= shortest_pause) pause_frames(rest);
        return;
    }
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    std::unique_ptr<Frames> owned(frames);
    owned->done();
    // The page stays; it says what happened instead of showing a still frame.
    EM_ASM({
        if (Module.setStatus) Module.setStatus('The game has ended. Reload the page to play again.');
    });
}

}  // namespace

void run_frames(std::function<bool()> frame, std::function<void()> done, std::function<void()> hidden,
                std::function<double()> resting) {
    auto* frames = new Frames{std::move(frame), std::move(done), std::move(hidden), std::move(resting)};
    emscripten_set_visibilitychange_callback(frames, false, &visibility_changed);
    emscripten_set_beforeunload_callback(frames, &page_going);
    // 0: the browser's own frame rate; false: main returns, the page lives on.
    emscripten_set_main_loop_arg(&one_frame, frames, 0, false);
}

}  // namespace engine::web
