/*
 * Turns the text of a content file into JSON and then reads single fields from its objects,
 * collecting mistakes in a shared LevelErrors. parse_content_json refuses unsuitable input first,
 * then parses with a callback that tracks the current path, and returns nothing once it has
 * reported a mistake. A LevelFieldReader works on one object: its typed reads go through raw(),
 * which notes the key as read, and they write their result only when the value is good. finish()
 * compares those notes with the object's keys, so it has to run after the last read.
 */
#include "levels/LevelJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/storage/JsonInput.h"
#include "platform/storage/PrintableText.h"

namespace game {
namespace {

using nlohmann::json;

// Where the parser stands, so a field given twice can be named by its path.
class JsonPath {
public:
    // A container is itself an element when its parent is an array, so the parent's index moves on
    // before the new frame covers it. The index starts at -1 so that the first element brings it
    // to 0.
    void begin(bool array) {
        step_into_array();
        frames_.push_back({array, -1, {}, {}});
    }
    void end() {
        if (!frames_.empty()) frames_.pop_back();
    }
    void value() { step_into_array(); }
    // Returns false when the open object already had this key.
    bool key(const std::string& key) {
        if (frames_.empty() || frames_.back().array) return true;
        // The key is stored before the duplicate test, so text() names the repeated field even
        // when this returns false.
        frames_.back().key = key;
        return frames_.back().keys.insert(key).second;
    }
    // The path of the value being read. `reading` counts a list's element
    // whose value has not ended yet (the parser stopped inside it).
    std::string text(bool reading = false) const {
        // In {"targets": [{"x": 1}, {"y": [1, 1e999]}]} the parser throws at the last number,
        // before its value event. The frames then hold key targets, index 1, key y and index 0;
        // with `reading` the innermost index counts one further, giving targets[1].y[1].
        std::string out;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                const bool innermost = i + 1 == frames_.size();
                out += "[" + std::to_string(f.index + (reading && innermost ? 1 : 0)) + "]";
            } else {
                if (!out.empty()) out += ".";
                out += f.key;
            }
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        int index;
        std::string key;
        std::set<std::string> keys;
    };
    void step_into_array() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// nlohmann's message without its "[json.exception...] " tag.
std::string plain_message(const char* what) {
    std::string text = what;
    // The tag ends at the first "] ", so "[json.exception.out_of_range.406] number overflow"
    // becomes "number overflow". A message without a tag stays whole.
    if (!text.empty() && text.front() == '[') {
        auto close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

// nlohmann's description of a syntax error, without its own place.
std::string syntax_problem(const char* what) {
    std::string text = plain_message(what);
    auto column = text.find("column ");
    auto colon = column == std::string::npos ? std::string::npos : text.find(": ", column);
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Line and column (both from 1) of the last character the parser read
// before it gave up, passing over the blanks it read after the culprit.
std::pair<std::size_t, std::size_t> place_of(std::string_view text, std::size_t bytes_read) {
    if (text.empty()) return {1, 1};
    std::size_t at = std::min(bytes_read > 0 ? bytes_read - 1 : 0, text.size() - 1);
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at]))) --at;
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line, line_start = i + 1;
    return {line, at - line_start + 1};
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<engine::Color> parse_hex_colour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so "#ff8000" becomes 255, 128, 0, 255; the longer form overwrites it
    // with its fourth pair.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // The length test leaves an even number of digits after the #, so i + 2 stays inside the text.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return engine::Color::from_rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<json> parse_content_json(std::string_view text, LevelErrors& errors) {
    if (auto refused = engine::json_input_problem(text)) {
        errors.add({}, *refused);
        return std::nullopt;
    }
    JsonPath path;
    // Repeats are collected during the parse and reported after it, so one run names them all,
    // while a syntax error is reported without them.
    std::vector<std::string> twice;
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                path.begin(false);
                break;
            case json::parse_event_t::array_start:
                path.begin(true);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                path.end();
                break;
            case json::parse_event_t::value:
                path.value();
                break;
            case json::parse_event_t::key:
                if (parsed.is_string() && !path.key(parsed.get<std::string>())) twice.push_back(path.text());
                break;
        }
        return true;
    };
    try {
        json value = json::parse(text.begin(), text.end(), watch);
        for (const auto& field : twice) errors.add(field, "given twice");
        if (!twice.empty()) return std::nullopt;
        return value;
    } catch (const json::parse_error& e) {
        // parse_error is also a json::exception, so its handler must stand before the general one
        // to keep the line and column.
        auto [line, column] = place_of(text, e.byte);
        errors.add({}, "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                           syntax_problem(e.what()));
    } catch (const json::exception& e) {
        // A number too large for a double, say: named by the field it stands in.
        errors.add(path.text(true), plain_message(e.what()));
    } catch (const std::exception& e) {
        errors.add({}, std::string("cannot read: ") + e.what());
    }
    return std::nullopt;
}

std::string shorten(std::string_view text, std::size_t longest) {
    return engine::printable(text, longest);
}

std::string describe(const json& value) {
    // A message quotes a value, never a whole file's worth of it.
    constexpr std::size_t longest = 60;
    std::string text;
    try {
        text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "(unprintable)";
    }
    if (text.size() <= longest) return text;
    // Cutting a list or an object would leave half a value, so its size is given instead. What
    // remains, such as a long string, is cut.
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " values";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
    return shorten(text, longest);
}

// Does not mark the key as read: a field that is only tested here is still reported by finish().
bool LevelFieldReader::has(std::string_view key) const {
    return object_.is_object() && object_.contains(key);
}

// Marks a present key as read whatever its type, so a field with a bad value is not reported as
// unknown as well. The pointer leads into object_, which the reader only refers to, so it is good
// only while that object lives unchanged. An absent key gives null and no message; calling
// missing() is up to the caller.
const json* LevelFieldReader::raw(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    read_.emplace(key);
    return &*it;
}

void LevelFieldReader::report(std::string_view key, std::string_view what) {
    errors_.add(field(key), what);
}

void LevelFieldReader::missing(std::string_view key, std::string_view hint) {
    std::string what = "missing";
    if (!hint.empty()) what.append(" (").append(hint).append(")");
    report(key, what);
}

void LevelFieldReader::unknown_name(std::string_view key, std::string_view what, const std::string& name,
                                    const std::vector<std::string_view>& names) {
    report(key, unknown_name_message(what, name, names));
}

std::string unknown_name_message(std::string_view what, const std::string& name,
                                 const std::vector<std::string_view>& names) {
    std::string message = "unknown " + std::string(what) + " \"" + shorten(name, 60) + "\"";
    std::string near;
    std::string list;
    for (auto n : names) {
        // A name that differs only in letter case, such as "red" for "Red", is suggested in place
        // of the full list.
        if (lower(n) == lower(name)) near = n;
        if (!list.empty()) list += ", ";
        list += n;
    }
    if (!near.empty())
        message += " (did you mean \"" + near + "\"?)";
    else
        message += " (one of: " + list + ")";
    return message;
}

bool LevelFieldReader::flag(std::string_view key, bool& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        report(key, "expected true or false, found " + describe(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool LevelFieldReader::integer(std::string_view key, std::int32_t& out) {
    const json* v = raw(key);
    if (!v) return false;
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    bool fits = false;
    std::int64_t n = 0;
    // is_number_integer() is true for unsigned values too, so they are taken first:
    // 18446744073709551615 would turn into -1 as a signed number. Comparing before the conversion
    // refuses 2147483648 and lets 2147483647 through. 2.0 is stored as a floating-point number and
    // ends in the last branch.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        fits = u <= static_cast<std::uint64_t>(highest);
        n = fits ? static_cast<std::int64_t>(u) : 0;
    } else if (v->is_number_integer()) {
        n = v->get<std::int64_t>();
        fits = n >= lowest && n <= highest;
    } else {
        report(key, "expected a whole number, found " + describe(*v));
        return false;
    }
    if (!fits) {
        report(key, describe(*v) + " is too large");
        return false;
    }
    out = static_cast<std::int32_t>(n);
    return true;
}

bool LevelFieldReader::number(std::string_view key, float& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_number()) {
        report(key, "expected a number, found " + describe(*v));
        return false;
    }
    double d = v->get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e6) {
        report(key, describe(*v) + " is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool LevelFieldReader::text(std::string_view key, std::string& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_string()) {
        report(key, "expected a text in quotes, found " + describe(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool LevelFieldReader::colour(std::string_view key, engine::Color& out) {
    std::string text_value;
    // text() has already reported a value that is not a string, and an absent field gets no
    // message, so nothing is added here.
    if (!text(key, text_value)) return false;
    auto c = parse_hex_colour(text_value);
    if (!c) {
        report(key, "expected a colour \"#rrggbbaa\" or \"#rrggbb\", found \"" + shorten(text_value, 60) + "\"");
        return false;
    }
    out = *c;
    return true;
}

bool LevelFieldReader::point(std::string_view key, engine::Vec2& out) {
    const json* v = raw(key);
    if (!v) return false;
    // The size is tested before the elements, since indexing a const array past its end is
    // undefined.
    bool good = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    if (good) {
        double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
        good = std::isfinite(x) && std::isfinite(y) && std::abs(x) <= 1e6 && std::abs(y) <= 1e6;
        if (good) out = {static_cast<float>(x), static_cast<float>(y)};
    }
    if (!good) report(key, "expected a point [x, y], found " + describe(*v));
    return good;
}

void LevelFieldReader::finish() {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!read_.contains(it.key())) errors_.add(prefix_ + shorten(it.key(), 60), "unknown field");
}

}  // namespace game
