#include "platform/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <utility>

namespace engine::web {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> done;
    std::function<void()> hidden;
};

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
    if (frames->frame()) return;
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

void run_frames(std::function<bool()> frame, std::function<void()> done, std::function<void()> hidden) {
    auto* frames = new Frames{std::move(frame), std::move(done), std::move(hidden)};
    emscripten_set_visibilitychange_callback(frames, false, &visibility_changed);
    emscripten_set_beforeunload_callback(frames, &page_going);
    // 0: the browser's own frame rate; false: main returns, the page lives on.
    emscripten_set_main_loop_arg(&one_frame, frames, 0, false);
}

}  // namespace engine::web
