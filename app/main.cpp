#include <SDL_main.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Version.h"
#include "platform/log/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLoop.h"
#endif

// SDL_main.h turns this into SDL_main where the platform starts the game
// itself (a phone's activity); on the desktop it stays main.
int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parse_command_line(args, error);
    if (!options) {
        std::fprintf(stderr, "bottle-lanes: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::usage());
        return 0;
    }
    if (options->version) {
        std::printf("bottle-lanes %s\n", app::game_version);
        return 0;
    }
    engine::use_plain_log_output();
    auto host = std::make_shared<app::GameHost>(*options);
    if (!host->start(app::program_folder(argv[0]) / "bottle-lanes")) return 1;
#ifdef __EMSCRIPTEN__
    // The page owns the loop: one frame per animation frame; main returns.
    engine::web::run_frames([host] { return host->page_frame(); }, [host] { host->finish(); },
                            [host] { host->page_hidden(); }, [host] { return host->page_rest_seconds(); });
    return 0;
#else
    return host->run();
#endif
}
