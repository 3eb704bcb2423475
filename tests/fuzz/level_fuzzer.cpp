// libFuzzer target for the level files: the real JSON reading, field
// reading and level rules, and the music lists' reader. Any problem aborts
// with its text.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/LevelFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::string> problem = game::level_file_problem(text)) {
        std::fprintf(stderr, "problem: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
