// libFuzzer target for the remote settings document, the one input that
// comes from the network: refused with a one-line reason, or read into
// values no larger than the document allows.
#include <cstdint>

#include "platform/services/RemoteDocument.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr std::size_t max_bytes = 4096;

std::optional<std::string> problem(std::string_view text) {
    std::string error;
    const std::optional<engine::RemoteValues> values = engine::parse_remote_document(text, max_bytes, error);
    if (!values) {
        if (error.empty()) return "refused without a reason";
        if (!fuzz::one_line(error)) return "a reason over more than one line: " + error;
        return std::nullopt;
    }
    if (text.size() > max_bytes) return "a document over the limit was taken";
    if (values->size() > text.size()) return "more values than the document could hold";
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}
