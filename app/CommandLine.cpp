/*
 * Turns the program's arguments into an Options value in one pass from left to right, then checks
 * the combinations that cannot go together. A mistake ends the parse at once with a message in
 * `error` and no options, so a caller gets either a complete set or nothing. When an option is
 * repeated, the last one wins. The help text is written by hand apart from the parser, so a new
 * option has to be added in both places.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

// The whole text has to be the number: "12x" fails because parsing stops at the x, and so do "", "
// 12", "+12" and a value too large for T. `out` is written only on success, so a refused value
// leaves the default in place.
template <class T>
bool parse_number(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the first 'x', so "800x600x2" fails on its second part, "600x2". `w` may already be
// set when the height is refused; the caller then drops the options altogether.
bool parse_size(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string::npos && parse_number(text.substr(0, x), w, 1, 8192) &&
           parse_number(text.substr(x + 1), h, 1, 8192);
}

}  // namespace

const char* usage() {
    return "Usage: bottle-lanes [options]\n"
           "  --headless          run without a window (also chosen when no display is found)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --data-dir DIR      keep the save file and settings in DIR\n"
           "  --assets DIR        read sprites and sounds from DIR\n"
           "  --scene N           start in scene N: 0 title card (default), 1 menu, 2 game\n"
           "  --level N           start the game at level N (1 is the first)\n"
           "  --script FILE       play the taps of an input script (see README)\n"
           "  --no-tutorials      show no tutorial panels (trying a level, scripted runs)\n"
           "  --language CODE     show the game's texts in CODE (en, de, fr, es, pt-BR, pl, ru)\n"
           "  --seed N            seed of the random source (default 1 headless, the clock's in a window)\n"
           "  --size WxH          headless screen size, or the window's first size (default 540x960,\n"
           "                      the window smaller where the desktop is)\n"
           "  --verbose           also print info lines (they always go to the log file)\n"
           "  --version           the game's version\n"
           "  --remote-settings URL  fetch the remote settings from URL (http or https)\n"
           "  --deployment FILE   read the deployment settings from FILE\n"
           "  --ask-consent       ask for the player's consent even when headless\n"
           "  --record FILE       write a journal of the run's input to FILE (docs/journal.md)\n"
           "  --replay FILE       play a journal back (in a fresh data folder unless --data-dir)\n"
           "  --fast              play the journal back as fast as it goes\n"
           "  --print-state       print the hash of the level's state at the end\n"
           "  --help              this text\n";
}

std::optional<Options> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--record --fast" records to a file
        // named "--fast". Moving `i` on keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-tutorials") {
            o.no_tutorials = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a mistake later in the line still makes the parse
            // fail.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is allowed and stops the run before its first frame. The -1 that means "until
            // quit" cannot be typed; it comes from leaving the option out.
            if (!parse_number(v, o.frames, 0LL, 1LL << 40)) {
                error = "--frames takes a whole number, not " + v;
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local because `o.seed` is optional: it has to stay unset unless a seed
            // was given, as GameHost treats the two cases differently.
            std::uint32_t seed = 0;
            if (!parse_number(v, seed, 0u, 0xffffffffu)) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + v;
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!parse_number(v, o.scene, 0, 2)) {
                error = "--scene takes 0 (title), 1 (menu) or 2 (game), not " + v;
                return std::nullopt;
            }
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            // The upper limit is just a sanity bound; how many levels there are is known later,
            // when GameHost::load_content() checks the number against them.
            if (!parse_number(v, o.level, 1, 100000)) {
                error = "--level takes a level number from 1, not " + v;
                return std::nullopt;
            }
            // A level implies the game scene. A later --scene overwrites this value, but
            // GameHost::start() loads the game scene whenever a level is set.
            o.scene = 2;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parse_size(v, o.width, o.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels (1 to 8192), not " + v;
                return std::nullopt;
            }
            // Recorded apart from the numbers, since a given 540x960 could not otherwise be told
            // from the default.
            o.size_given = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets_dir)) return std::nullopt;
        } else if (a == "--remote-settings") {
            if (!value(o.remote_settings)) return std::nullopt;
        } else if (a == "--deployment") {
            if (!value(o.deployment)) return std::nullopt;
        } else if (a == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--ask-consent") {
            o.ask_consent = true;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--print-state") {
            o.print_state = true;
        } else {
            // A plain word lands here too, as there are no positional arguments.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the options does not matter. An empty string stands
    // for "not given" here, so --replay with an empty value counts as no replay.
    if (!o.replay.empty() && (!o.script.empty() || !o.record.empty())) {
        error = "--replay plays a journal alone, without --script or --record";
        return std::nullopt;
    }
    if (o.fast && o.replay.empty()) {
        error = "--fast is for --replay";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
