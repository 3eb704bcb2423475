#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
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
    engine::use_plain_log_output();
    app::GameHost host(*options);
    if (!host.start(argv[0])) return 1;
    return host.run();
}
