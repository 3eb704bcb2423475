// libFuzzer target for the settings file: reading, and writing back what
// was read. Any problem aborts with its text.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/SettingsRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::string> problem = engine::settings_round_trip_problem(text)) {
        std::fprintf(stderr, "problem: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
