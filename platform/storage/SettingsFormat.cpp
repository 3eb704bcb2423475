/*
 * Turns a settings map into JSON text and back. Encoding writes one object per setting, with a key
 * member and one value member whose name gives the type. Decoding first checks the raw text, then
 * the document's shape and format, and only then goes through the entries; a fault up to there
 * refuses the whole text, while a bad entry costs only itself. The UTF-8 check decides whether a
 * key or string is written plainly or as hex.
 */
#include "platform/storage/SettingsFormat.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/JsonInput.h"
#include "platform/storage/PrintableText.h"

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Written into each file and compared exactly when reading; a file with no "format" member is read
// as this one.
constexpr int current_format = 1;

// A float's bits and back, by memcpy: the browser build's library has no
// std::bit_cast.
std::uint32_t bits_of(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float float_of(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// For error messages: bytes that are not UTF-8 are replaced, where dump() would throw by default,
// and the cut at 40 bytes keeps a huge value from filling the message.
std::string shortened_dump(const json& value) {
    return printable(value.dump(-1, ' ', false, json::error_handler_t::replace), 40);
}

constexpr char hex_digits[] = "0123456789abcdef";

// Two digits per byte, high half first: byte 0xC3 becomes "c3". The loop takes bytes as unsigned
// char, since a negative char would give an index outside hex_digits.
std::string to_hex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex += hex_digits[byte >> 4];
        hex += hex_digits[byte & 0xF];
    }
    return hex;
}

// Upper case is accepted for files edited by hand, though to_hex() writes lower case. -1 marks a
// character that is no hex digit.
int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// All or nothing: an odd length or one bad digit refuses the whole string. "4a" gives 4 * 16 + 10
// = 74, the letter J. Empty input gives an empty string, which is a valid result and not a
// failure.
std::optional<std::string> from_hex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hex_value(hex[i]);
        const int low = hex_value(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Writes `text` under `plain`, or as hex under `hex` when JSON cannot hold it.
void put_text(ordered_json& entry, const char* plain, const char* hex, const std::string& text) {
    if (is_valid_utf8(text)) {
        entry[plain] = text;
    } else {
        entry[hex] = to_hex(text);
    }
}

// Writes exactly one value member, as decode_value() refuses an entry with none or several. The
// ordered JSON type keeps the key in front of the value.
ordered_json encode_entry(const std::string& key, const SettingValue& value) {
    ordered_json entry = ordered_json::object();
    put_text(entry, "key", "key_hex", key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        entry["int"] = *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
        if (std::isfinite(*real)) {
            // Every float is exact as a double, and the double's printed digits read back as the
            // same double, so narrowing it in read_float() restores the same float.
            entry["float"] = static_cast<double>(*real);
        } else {
            // JSON has no infinity or NaN, so the bits go out as an unsigned integer: positive
            // infinity is 0x7F800000, written as 2139095040.
            entry["float_bits"] = bits_of(*real);
        }
    } else {
        put_text(entry, "string", "string_hex", std::get<std::string>(value));
    }
    return entry;
}

// The plain member wins when both are there, and a plain member that is not a string fails at
// once, even beside a good hex one.
std::optional<std::string> read_text(const json& entry, const char* plain, const char* hex) {
    if (const auto found = entry.find(plain); found != entry.end()) {
        if (found->is_string()) return found->get<std::string>();
        return std::nullopt;
    }
    if (const auto found = entry.find(hex); found != entry.end() && found->is_string()) {
        return from_hex(found->get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::optional<std::int32_t> read_int(const json& value) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so both are
    // handled. Unsigned has to be tested first, because is_number_integer() is true for it too.
    // 2147483648 is refused, not wrapped, and 1.0 is no integer here.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(high)) return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// Takes integers too, so a hand-written "float": 1 works. A number such as 1e39, beyond the
// largest float, gives nothing.
std::optional<float> read_float(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    // Converting a double outside the float range is undefined.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(number);
}

// Every 32-bit pattern is some float, so only the range is checked; negative and fractional
// numbers are refused.
std::optional<float> read_float_bits(const json& value) {
    if (!value.is_number_unsigned()) return std::nullopt;
    const auto bits = value.get<std::uint64_t>();
    if (bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return float_of(static_cast<std::uint32_t>(bits));
}

// The entry's value, or a reason why there is none.
std::optional<SettingValue> decode_value(const json& entry, std::string& why) {
    const char* const kinds[] = {"int", "float", "float_bits", "string", "string_hex"};
    const char* kind = nullptr;
    for (const char* candidate : kinds) {
        if (!entry.contains(candidate)) continue;
        // With both "int" and "float" present there is no telling which was meant, so neither is
        // taken.
        if (kind != nullptr) {
            why = "it has more than one value";
            return std::nullopt;
        }
        kind = candidate;
    }
    if (kind == nullptr) {
        why = "it has no value";
        return std::nullopt;
    }
    const json& value = entry.at(kind);
    std::optional<SettingValue> result;
    const std::string_view name = kind;
    if (name == "int") {
        if (auto number = read_int(value)) result = *number;
    } else if (name == "float") {
        if (auto real = read_float(value)) result = *real;
    } else if (name == "float_bits") {
        if (auto real = read_float_bits(value)) result = *real;
    } else if (auto text = read_text(entry, "string", "string_hex")) {
        // The loop above let only one of the two string members through, so read_text() finds the
        // one that `kind` names.
        result = std::move(*text);
    }
    if (!result) why = std::string("its \"") + kind + "\" value is not valid";
    return result;
}

// Adds the readable entries to `settings` and a reason for each other one to `skipped`. Entries
// are numbered from 1 in the messages, so entries[0] is "entry 1".
void decode_entries(const json& entries, SettingsMap& settings, std::vector<std::string>& skipped) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        const std::string where = "entry " + std::to_string(i + 1);
        if (!entry.is_object()) {
            skipped.push_back(where + " is not an object");
            continue;
        }
        std::optional<std::string> key = read_text(entry, "key", "key_hex");
        if (!key) {
            skipped.push_back(where + " has no valid key");
            continue;
        }
        std::string why;
        std::optional<SettingValue> value = decode_value(entry, why);
        if (!value) {
            skipped.push_back(where + " (\"" + printable(*key, 60) + "\") is skipped: " + why);
            continue;
        }
        // When a key appears twice, the later readable entry wins.
        settings.insert_or_assign(std::move(*key), std::move(*value));
    }
}

}  // namespace

bool encode_settings(const SettingsMap& settings, std::string& text, std::string& error) {
    try {
        ordered_json entries = ordered_json::array();
        for (const auto& [key, value] : settings) entries.push_back(encode_entry(key, value));
        ordered_json document = ordered_json::object();
        document["format"] = current_format;
        document["settings"] = std::move(entries);
        // Assigned only once the dump has succeeded, so after a failure `text` still holds what
        // the caller passed in.
        text = document.dump(2) + "\n";
        return true;
    } catch (const std::exception& failure) {
        error = std::string("cannot encode settings: ") + failure.what();
        return false;
    }
}

bool decode_settings(std::string_view text, SettingsMap& settings, std::vector<std::string>& skipped,
                     std::string& error) {
    // Cleared before any check, so that each refusal below leaves the map empty. `skipped` is not
    // cleared: reasons are added to what it holds.
    settings.clear();
    if (auto refused = json_input_problem(text)) {
        error = *refused;
        return false;
    }
    try {
        const json document = json::parse(text);
        if (!document.is_object()) {
            error = "it is not a JSON object";
            return false;
        }
        // A file of another format may mean anything; a newer game's is not ours to guess at.
        if (const auto format = document.find("format"); format != document.end()) {
            // The number must be written as an integer: 1.0 is refused like 2 or "1".
            if (!format->is_number_integer() || format->get<std::int64_t>() != current_format) {
                error = "its format is " + shortened_dump(*format) + ", and this game reads format " +
                        std::to_string(current_format);
                return false;
            }
        }
        const auto entries = document.find("settings");
        if (entries == document.end() || !entries->is_array()) {
            error = "it has no \"settings\" list";
            return false;
        }
        decode_entries(*entries, settings, skipped);
        return true;
    } catch (const std::exception& failure) {
        // An exception may come after some entries were stored; they are dropped so that failure
        // never leaves half the settings.
        settings.clear();
        error = failure.what();
        return false;
    }
}

// Goes through the text one character at a time: the lead byte sets the length and the range of
// the second byte. E0 80 80 fails because E0 needs at least A0 next. C0 and C1 could only start
// overlong forms, so they fall to the refusal with stray continuation bytes. Empty text is valid.
bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused before its missing bytes are read.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (next < min || next > max) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace engine
