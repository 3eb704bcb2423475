/*
 * Turns the text of a remote document into a map of 32-bit values. The cheap checks on size and
 * form come before the parse, and each refusal fills error and returns nothing, while an
 * unsuitable member is merely skipped.
 */
#include "platform/services/RemoteDocument.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/storage/JsonInput.h"

namespace engine {

std::optional<RemoteValues> parse_remote_document(std::string_view text, std::size_t max_bytes, std::string& error) {
    if (text.size() > max_bytes) {
        error = "the document is larger than " + std::to_string(max_bytes) + " bytes";
        return std::nullopt;
    }
    if (auto refused = json_input_problem(text)) {
        error = "the document is not JSON: " + *refused;
        return std::nullopt;
    }
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the document is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    RemoteValues values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) continue;
        // The parser stores non-negative whole numbers as unsigned, so they are range-checked
        // before any signed conversion: 2147483647 is kept, 2147483648 is skipped. A value written
        // 6.0 is a float and never gets this far.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                values[key] = static_cast<std::int32_t>(v);
            continue;
        }
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            values[key] = static_cast<std::int32_t>(v);
    }
    return values;
}

}  // namespace engine
