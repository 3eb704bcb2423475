// libFuzzer target for the deployment settings: whatever the file holds,
// every warning is one line naming the file, and class paths end up
// absolute.
#include <cstdint>

#include "services/DeploymentSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> problem(std::string_view text) {
    engine::Log log;
    log.set_echo(false);
    const game::DeploymentSettings d = game::DeploymentSettings::parse(text, "/fuzz/deployment.json", log);
    for (const engine::LogLine& line : log.lines()) {
        if (!line.text.starts_with("deployment.json: ") && !line.text.starts_with("/fuzz/deployment.json "))
            return "a warning that does not name the file: " + line.text;
        if (!fuzz::one_line(line.text)) return "a warning over more than one line: " + line.text;
    }
    for (const auto& path : d.java.class_path)
        if (!path.is_absolute()) return "a class path left relative: " + path.string();
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}
