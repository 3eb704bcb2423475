/*
 * Draws one frame into art_ at the camera's render size, world drawables first and screen layers
 * over them, then passes it to the target through the post-render step or stretch_into(). With
 * skipping on, same_as_sent() compares the finished art with what sent() recorded at the last
 * copy, and an equal frame ends there. The art is drawn in full either way; only the copy is
 * saved.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/gfx/Draw.h"
#include "platform/render/Drawable.h"

namespace engine {

void SceneRenderer::render(World& world) {
    auto* camera = dynamic_cast<Camera*>(world.main_camera());
    const int w = camera ? camera->render_width() : 0;
    const int h = camera ? camera->render_height() : 0;
    // With nothing to draw, the target goes black and the record of what it holds is dropped, so
    // the next drawn frame can't be taken for a repeat.
    if (w <= 0 || h <= 0) {
        stretch_into(Image(), target_, {});
        copied_up_ = picture_changed_ = true;
        sent_valid_ = false;
        return;
    }
    if (art_.width() != w || art_.height() != h) art_ = Image(w, h);
    clear(art_, camera->background);

    const ArtView view = camera->art_view();
    auto drawables = world.find_all<WorldDrawable>();
    // The sort must be stable: drawables of equal order keep the order find_all() gave them.
    std::stable_sort(drawables.begin(), drawables.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        return a->sorting_order < b->sorting_order;
    });
    for (WorldDrawable* d : drawables)
        if (d->enabled()) d->draw(art_, view);

    auto layers = world.find_all<ScreenLayer>();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const ScreenLayer* a, const ScreenLayer* b) { return a->layer_order < b->layer_order; });
    for (ScreenLayer* l : layers)
        if (l->enabled()) l->draw_screen(art_);

    const IntRect viewport = camera->pixel_rect();
    const bool same = skip_unchanged_ && same_as_sent(viewport);
    picture_changed_ = !same;
    // A forced copy of an equal frame leaves picture_changed_ false. The request is used up here,
    // so it lasts for one drawn frame.
    copied_up_ = !same || forced_;
    forced_ = false;
    if (!copied_up_) return;
    if (auto* post = camera->game_object().get<PostRenderStep>())
        post->on_post_render(art_, target_);
    else
        stretch_into(art_, target_, viewport);
    if (skip_unchanged_) sent(viewport);
}

bool SceneRenderer::same_as_sent(IntRect viewport) const {
    const RenderTarget& t = sent_target_;
    return sent_valid_ && t.pixels == target_.pixels && t.width == target_.width && t.height == target_.height &&
           t.pitch == target_.pitch && sent_viewport_ == viewport && sent_art_ == art_;
}

void SceneRenderer::sent(IntRect viewport) {
    // A full copy of the pixels, since art_ is redrawn in place next frame.
    sent_art_ = art_;
    sent_target_ = target_;
    sent_viewport_ = viewport;
    sent_valid_ = true;
}

void stretch_into(const Image& source, RenderTarget& destination, IntRect rect) {
    if (!destination.pixels) return;
    for (int y = 0; y < destination.height; ++y)
        std::fill_n(destination.pixels + static_cast<std::size_t>(y) * destination.pitch, destination.width,
                    opaque_black);
    if (source.empty() || rect.width <= 0 || rect.height <= 0) return;
    // The rect counts y from the bottom, rows count from the top: height 720 with a rect at y 0,
    // 540 high, starts at row 180.
    const int top = destination.height - rect.y - rect.height;
    for (int y = std::max(0, top); y < std::min(destination.height, top + rect.height); ++y) {
        // Offsets are taken from the unclipped top, so a rect reaching past the target is cut, not
        // squeezed. With 180 source rows over 540, target rows 0 to 2 read source row 0.
        const Pixel* src = source.row((y - top) * source.height() / rect.height);
        Pixel* dst = destination.pixels + static_cast<std::size_t>(y) * destination.pitch;
        for (int x = std::max(0, rect.x); x < std::min(destination.width, rect.x + rect.width); ++x)
            dst[x] = src[(x - rect.x) * source.width() / rect.width] | opaque_black;
    }
}

}  // namespace engine
