#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored setting: a key holds exactly one of these.
using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// The settings file is JSON that a developer can read and edit:
//
//   {"format": 1, "settings": [
//     {"key": "BGMVol", "float": 0.75},
//     {"key": "LastChestOpen3", "string": "638412345678901234"},
//     {"key": "showrateus", "int": 1}]}
//
// Every value comes back bit for bit: floats are written with enough digits
// to read back the same float, and those that are not finite as their bit
// pattern ("float_bits"). Keys and strings that are not valid UTF-8 (which
// JSON cannot hold) are written as hexadecimal bytes ("key_hex",
// "string_hex").

// The file's text for `settings`. Returns false with `error` set only when
// the text cannot be made (out of memory).
bool encode_settings(const SettingsMap& settings, std::string& text, std::string& error);

// Reads a settings file's text into `settings`. Returns false, with the
// reason in `error` and `settings` empty, when the text is not a settings
// file at all. Entries that cannot be read are skipped, each with a reason
// in `skipped`; the others are kept.
bool decode_settings(std::string_view text, SettingsMap& settings, std::vector<std::string>& skipped,
                     std::string& error);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace engine
