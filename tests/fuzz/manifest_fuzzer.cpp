// libFuzzer target for the list of the game's files: whatever the list
// says, every name it yields stays inside the folder, and the names come
// sorted and once each.
#include <cstdint>

#include "platform/storage/AssetFolder.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> problem(std::string_view text) {
    const std::vector<std::string> files = engine::AssetFolder::parse_manifest(text);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        if (file.empty()) return "an empty name";
        if (file.front() == '/' || file.find("..") != std::string::npos) return "a name outside the folder: " + file;
        if (file.find('\n') != std::string::npos) return "a name with a line break";
        if (i > 0 && !(files[i - 1] < file)) return "names out of order or twice: " + file;
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}
