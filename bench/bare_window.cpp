// The yardstick for start-up figures: the least an SDL2 program must do to
// show a frame. It opens a 540 x 960 window surface, fills it, presents it,
// and then keeps presenting at 60 frames a second until it has shown
// `--frames N` frames (or until it is closed).
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[i + 1], nullptr, 10);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 deadline = SDL_GetPerformanceCounter();
    bool running = true;
    for (long n = 0; running && (frames < 0 || n < frames); ++n) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return 1;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 20, 24, 60));
        SDL_UpdateWindowSurface(window);
        deadline += frequency / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (deadline > now) SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / frequency));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
