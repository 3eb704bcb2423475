// Scaling one art frame up to the screen, next to the cost of simply
// copying a frame of that size, and next to SDL's own scaled blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gfx/Upscale.h"

namespace {

using engine::Image;

Image make_art(int width, int height) {
    std::mt19937 random(3);
    Image art(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) art.set(x, y, static_cast<engine::Pixel>(random()) | engine::opaque_black);
    return art;
}

// 108 x 180 art at 10x on a 1080 x 1920 screen: 60 rows of bars above and below.
void BM_UpscaleNearest(benchmark::State& state) {
    const Image art = make_art(108, 180);
    std::vector<std::uint32_t> screen(1080 * 1920);
    for (auto _ : state) {
        engine::upscale_nearest(art, screen.data(), 1080, 1920, 1080, 10, 0, 60);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(screen.size() * 4));
}
BENCHMARK(BM_UpscaleNearest);

// The yardstick: one memcpy of a whole 1080 x 1920 frame.
void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(1080 * 1920, 0xFF102030u);
    std::vector<std::uint32_t> to(1080 * 1920);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(to.size() * 4));
}
BENCHMARK(BM_MemcpyFrame);

// The same job through SDL: clear the bars, then a scaled blit.
void BM_SdlBlitScaled(benchmark::State& state) {
    Image art = make_art(108, 180);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(art.pixels(), 108, 180, 32, 108 * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!source || !screen) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect target{0, 60, 1080, 1800};
    for (auto _ : state) {
        SDL_FillRect(screen, nullptr, 0xFF000000u);
        SDL_BlitScaled(source, nullptr, screen, &target);
        benchmark::DoNotOptimize(screen->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(screen);
    SDL_FreeSurface(source);
}
BENCHMARK(BM_SdlBlitScaled);

}  // namespace
