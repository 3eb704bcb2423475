// Drawing a busy frame of sprites at art resolution.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/gfx/Draw.h"

namespace {

using engine::Image;

// A 12 x 16 bottle-like sprite: transparent corners, a translucent
// highlight, opaque body.
Image make_sprite() {
    Image sprite(12, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool corner = (y < 4 && (x < 4 || x > 7)) || ((x == 0 || x == 11) && y > 13);
            if (corner) continue;
            const bool highlight = x == 3 && y > 5 && y < 12;
            sprite.set(x, y, highlight ? engine::argb(255, 255, 255, 140) : engine::argb(200, 50, 60));
        }
    }
    return sprite;
}

struct Placement {
    int x, y;
    bool flip;
};

std::vector<Placement> make_placements(int count) {
    std::mt19937 random(5);
    std::vector<Placement> placements;
    for (int i = 0; i < count; ++i) {
        // Some hang over the edges, as sprites entering the view do.
        placements.push_back(
            {static_cast<int>(random() % 120) - 6, static_cast<int>(random() % 192) - 6, random() % 4 == 0});
    }
    return placements;
}

void blit_all(benchmark::State& state, engine::Color tint) {
    const Image sprite = make_sprite();
    const std::vector<Placement> placements = make_placements(static_cast<int>(state.range(0)));
    Image frame(108, 180, engine::opaque_black);
    for (auto _ : state) {
        engine::clear(frame, engine::Color::from_rgba8(30, 40, 70));
        for (const Placement& p : placements) engine::blit(frame, sprite, p.x, p.y, tint, p.flip);
        benchmark::DoNotOptimize(frame.pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ~200 sprites of 12 x 16 onto a cleared 108 x 180 frame.
void BM_BlitSprites(benchmark::State& state) {
    blit_all(state, engine::Color::white());
}
BENCHMARK(BM_BlitSprites)->Arg(200);

// The same with a colour tint on every sprite (hover, fading).
void BM_BlitTintedSprites(benchmark::State& state) {
    blit_all(state, engine::Color{1.0f, 0.8f, 0.8f, 0.9f});
}
BENCHMARK(BM_BlitTintedSprites)->Arg(200);

}  // namespace
