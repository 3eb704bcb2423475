// libFuzzer target for the save file reader: the general stream reader and
// writer, then the save record mapping. Any problem aborts with its text.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/NrbfRoundTrip.h"
#include "tests/fuzz/SaveDataRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::optional<std::string> problem = nrbf_round_trip_problem(bytes);
    if (!problem) problem = game::save_data_round_trip_problem(bytes);
    if (problem) {
        std::fprintf(stderr, "problem: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
