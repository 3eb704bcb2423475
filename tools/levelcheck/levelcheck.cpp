// levelcheck — proves levels can be won with 3 stars by playing them in the
// real game, headless. `levelcheck FILE...` checks level files (a designer's
// draft, seconds a level); `levelcheck --all` the game's own levels.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/levelcheck/CheckRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return levelcheck::run_command(args);
}
