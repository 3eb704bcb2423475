#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    long long frames = -1;  // stop after this many frames; -1 runs until quit
    std::string screenshot;
    std::string data_dir;
    std::string assets_dir;
    // The random source's seed; without one a headless run takes 1 (runs repeat)
    // and a window run one from the clock (rewards differ from start to start).
    std::optional<std::uint32_t> seed;
    int scene = 0;  // the scene to start in
    int level = 0;  // 1-based level to start the game scene at; 0 for the scene's own
    std::string script;
    bool no_tutorials = false;      // no level shows its tutorial panel
    std::string language;           // the language's code ("de"), over the stored choice and the system's
    int width = 540, height = 960;  // the headless screen, or the window's first size
    bool size_given = false;        // else the window takes a size that fits the desktop
    bool verbose = false;           // info lines on stderr too
    bool help = false;
    bool version = false;
    std::string remote_settings;  // the remote settings' address, instead of the deployment's
    std::string deployment;       // the deployment settings file, instead of the one in the assets
    bool ask_consent = false;     // a headless run asks for consent as a window run does
    std::string record;           // write a journal of the run's input here
    std::string replay;           // play this journal's input back (docs/journal.md)
    bool fast = false;            // a replay as fast as it goes, not at the game's pace
    bool print_state = false;     // print the level state's hash at the end
};

// Reads the command line. On a mistake returns nothing and says why in `error`.
std::optional<Options> parse_command_line(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace app
