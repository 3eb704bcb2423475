#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/ContentErrors.h"

namespace engine {

// A content file's JSON, its objects' fields kept in the file's order (the
// sounds of a folder play in it, and mistakes are told in it).
using ContentValue = nlohmann::ordered_json;

// Parses a content file's JSON: a level, the music lists, the tutorials,
// the shop, the chest, the sounds, the deployment settings. Text the parser
// must not see (json_input_problem) is refused, syntax errors are reported
// with their line and column, and a field given twice in one object is a
// mistake too (JSON would quietly keep the last one). Never throws.
std::optional<ContentValue> parse_content_json(std::string_view text, ContentErrors& errors);

// The same for a file that holds one object, as nearly all do: anything
// else is reported as "expected <expected>, found <its kind>".
std::optional<ContentValue> parse_content_object(std::string_view text, ContentErrors& errors,
                                                 std::string_view expected);

// "unknown colour "red" (did you mean "Red"?)", or the list of good names.
std::string unknown_name_message(std::string_view what, const std::string& name,
                                 const std::vector<std::string_view>& names);

// A value as a designer would write it, for messages: "Purple", 2.5, [1, 2].
// A long one is cut short ("a list of 900 values").
std::string describe(const ContentValue& value);

// `text` fit for a message: control characters escaped, cut to at most
// `longest` bytes with "..." when longer.
std::string shorten(std::string_view text, std::size_t longest);

}  // namespace engine
