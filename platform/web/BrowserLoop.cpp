#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace engine::web {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> done;
};

void one_frame(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<Frames> owned(frames);
    owned->done();
    // The page stays; it says what happened instead of showing a still frame.
    EM_ASM({
        if (Module.setStatus) Module.setStatus('The game has ended. Reload the page to play again.');
    });
}

}  // namespace

void run_frames(std::function<bool()> frame, std::function<void()> done) {
    auto* frames = new Frames{std::move(frame), std::move(done)};
    // 0: the browser's own frame rate; false: main returns, the page lives on.
    emscripten_set_main_loop_arg(&one_frame, frames, 0, false);
}

}  // namespace engine::web
