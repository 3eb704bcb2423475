#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

// What the fuzzer and the corpus replay hold the stream reader to: a refusal
// always says why, and a stream it takes is written back to a stream that
// reads as the same objects and writes again to the same bytes.
inline std::optional<std::string> nrbf_round_trip_problem(std::span<const std::uint8_t> bytes) {
    using namespace engine::nrbf;
    Document doc;
    std::string error;
    if (!read_document(bytes, doc, error)) {
        if (error.empty()) return "refused without a description";
        return std::nullopt;
    }
    std::vector<std::uint8_t> written;
    if (!write_document(doc, written, error)) return "cannot write back what it read: " + error;
    Document again;
    if (!read_document(written, again, error)) return "cannot read what it wrote: " + error;
    if (again.root_id != doc.root_id || again.objects != doc.objects) return "what it wrote reads differently";
    std::vector<std::uint8_t> rewritten;
    if (!write_document(again, rewritten, error) || rewritten != written) return "writing again gives other bytes";
    return std::nullopt;
}
