// libFuzzer target for the input scripts of headless runs: read, or
// refused with one "FILE:LINE: what is wrong" line.
#include <cstdint>

#include "app/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> problem(std::string_view text) {
    app::InputScript script;
    std::string error;
    if (script.parse(std::string(text), "fuzz.script", error)) {
        if (!error.empty()) return "a script read with a mistake: " + error;
        return std::nullopt;
    }
    return fuzz::badly_placed({error}, "fuzz.script:");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}
