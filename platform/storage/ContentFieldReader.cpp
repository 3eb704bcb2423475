/*
 * Turns the fields of one parsed JSON object into typed values and words a message for each value
 * that does not fit. A typed read first looks its field up through raw(), which notes the key in
 * `read_`; an absent field gives false without a message, so callers that require it report that
 * themselves. A wrong value gives false and a message through the shared ContentErrors. finish()
 * compares the object's keys with `read_`, so it belongs after the last read. The reader keeps
 * references to the object and the error collector, and both must outlive it.
 */
#include "platform/storage/ContentFieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
namespace {

using json = ContentValue;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each step takes two hex digits after the '#', so "#ff8000" gives 255, 128, 0 and leaves alpha at
// its preset 255. The length check up front keeps text[i + 2] inside the text: with nine
// characters the last step has i = 6 and reads up to index 8.
std::optional<Color> parse_hex_colour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::from_rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// std::to_string writes six decimals, which are trimmed here: 2.5 goes from "2.500000" to "2.5",
// and 10 from "10.000000" to "10." to "10". Zeros before the point survive because the loop stops
// at the point.
std::string plain_number(double d) {
    std::string s = std::to_string(d);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string kind_of(const json& value) {
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

}  // namespace

std::string ContentFieldReader::found(const json& value) const {
    return quote_ == Quote::values ? describe(value) : kind_of(value);
}

// The nested reader has a `read_` set of its own, so unknown fields inside the object are reported
// only when finish() is called on the nested reader too. It shares this reader's error collector
// and quoting rule.
std::optional<ContentFieldReader> ContentFieldReader::object(std::string_view key) {
    const json* v = raw(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        report(key, "expected an object {...}, found " + found(*v));
        return std::nullopt;
    }
    return ContentFieldReader(*v, errors_, field(key) + ".", quote_);
}

bool ContentFieldReader::integer(std::string_view key, std::int64_t& out, std::int64_t low, std::int64_t high) {
    const json* v = raw(key);
    if (!v) return false;
    // An unsigned value beyond the signed range is beyond any `high`.
    const bool whole =
        v->is_number_integer() &&
        (!v->is_number_unsigned() ||
         v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    // `whole` is tested first because converting an unsigned value such as 2^63 to a signed one
    // would turn it negative, and it could then pass the range check. A number written as 2.0 is a
    // floating-point value to the parser and is refused.
    const bool fits = whole && v->get<std::int64_t>() >= low && v->get<std::int64_t>() <= high;
    if (!fits) {
        report(key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
                        found(*v));
        return false;
    }
    out = v->get<std::int64_t>();
    return true;
}

bool ContentFieldReader::number(std::string_view key, double& out, double low, double high) {
    const json* v = raw(key);
    if (!v) return false;
    // NaN stands in for a value that is not a number. Every comparison with NaN is false, so the
    // negated range test below refuses it together with values outside the limits, which are
    // themselves allowed.
    const double d = v->is_number() ? v->get<double>() : std::nan("");
    if (!(d >= low && d <= high)) {
        report(key,
               "expected a number from " + plain_number(low) + " to " + plain_number(high) + ", found " + found(*v));
        return false;
    }
    out = d;
    return true;
}

bool ContentFieldReader::positive(std::string_view key, double& out, double high) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_number() || !(v->get<double>() > 0 && v->get<double>() <= high)) {
        report(key, "expected a number above 0, at most " + plain_number(high) + ", found " + found(*v));
        return false;
    }
    out = v->get<double>();
    return true;
}

// Good texts are appended to whatever `out` already holds, and they stay there even when a later
// element is bad and the result is false. The loop goes on after a bad element, so each one gets
// its own message with its index.
bool ContentFieldReader::texts(std::string_view key, std::vector<std::string>& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_array()) {
        report(key, "expected a list of texts, found " + found(*v));
        return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        } else {
            errors_.add(field(key) + "[" + std::to_string(i) + "]", "expected a text, found " + found(item));
            good = false;
        }
    }
    return good;
}

// Entries are merged into `out`: a name already there is overwritten and other names stay. As in
// texts(), the good entries are kept when the result is false.
bool ContentFieldReader::text_map(std::string_view key, std::map<std::string, std::string>& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_object()) {
        report(key, "expected an object of texts, found " + found(*v));
        return false;
    }
    bool good = true;
    for (const auto& [name, value] : v->items()) {
        if (value.is_string()) {
            out[name] = value.get<std::string>();
        } else {
            errors_.add(field(key) + "." + name, "expected a text, found " + found(value));
            good = false;
        }
    }
    return good;
}

// Does not mark the field as read, so a field that is only tested with has() is still reported by
// finish().
bool ContentFieldReader::has(std::string_view key) const {
    return object_.is_object() && object_.contains(key);
}

const json* ContentFieldReader::raw(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Marked before the caller checks the type, so a field of the wrong kind gets that one message
    // and is not also called unknown by finish().
    read_.emplace(key);
    return &*it;
}

void ContentFieldReader::report(std::string_view key, std::string_view what) {
    errors_.add(field(key), what);
}

void ContentFieldReader::missing(std::string_view key, std::string_view hint) {
    std::string what = "missing";
    if (!hint.empty()) what.append(" (").append(hint).append(")");
    report(key, what);
}

void ContentFieldReader::unknown_name(std::string_view key, std::string_view what, const std::string& name,
                                      const std::vector<std::string_view>& names) {
    report(key, unknown_name_message(what, name, names));
}

bool ContentFieldReader::flag(std::string_view key, bool& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        report(key, "expected true or false, found " + found(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ContentFieldReader::integer(std::string_view key, std::int32_t& out) {
    const json* v = raw(key);
    if (!v) return false;
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    bool fits = false;
    std::int64_t n = 0;
    // The unsigned case has to come first, because is_number_integer() is true for unsigned values
    // as well. Read as signed, 18446744073709551615 would become -1 and pass the range check.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        fits = u <= static_cast<std::uint64_t>(highest);
        n = fits ? static_cast<std::int64_t>(u) : 0;
    } else if (v->is_number_integer()) {
        n = v->get<std::int64_t>();
        fits = n >= lowest && n <= highest;
    } else {
        report(key, "expected a whole number, found " + found(*v));
        return false;
    }
    if (!fits) {
        report(key, found(*v) + " is too large");
        return false;
    }
    out = static_cast<std::int32_t>(n);
    return true;
}

bool ContentFieldReader::number(std::string_view key, float& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_number()) {
        report(key, "expected a number, found " + found(*v));
        return false;
    }
    double d = v->get<double>();
    // The limit is checked on the double, before the narrowing to float can round it: 1000000
    // passes and 1000000.01 does not, though both would be the same float.
    if (!std::isfinite(d) || std::abs(d) > 1e6) {
        report(key, found(*v) + " is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ContentFieldReader::text(std::string_view key, std::string& out) {
    const json* v = raw(key);
    if (!v) return false;
    if (!v->is_string()) {
        report(key, "expected a text in quotes, found " + found(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ContentFieldReader::colour(std::string_view key, Color& out) {
    std::string text_value;
    // text() has already reported a value that is not a text, so only a badly formed colour needs
    // a message here.
    if (!text(key, text_value)) return false;
    auto c = parse_hex_colour(text_value);
    if (!c) {
        report(key, "expected a colour \"#rrggbbaa\" or \"#rrggbb\", found \"" + shorten(text_value, 60) + "\"");
        return false;
    }
    out = *c;
    return true;
}

bool ContentFieldReader::point(std::string_view key, Vec2& out) {
    const json* v = raw(key);
    if (!v) return false;
    // The kind and size are checked before the elements are indexed, since indexing a constant
    // JSON list past its end is undefined. The coordinates then have the same limit of 1e6 either
    // way as number() with a float, and `out` is set only when both pass.
    bool good = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    if (good) {
        double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
        good = std::isfinite(x) && std::isfinite(y) && std::abs(x) <= 1e6 && std::abs(y) <= 1e6;
        if (good) out = {static_cast<float>(x), static_cast<float>(y)};
    }
    if (!good) report(key, "expected a point [x, y], found " + found(*v));
    return good;
}

void ContentFieldReader::finish() {
    // Without this check a list or plain value would reach it.key(), which throws for anything but
    // an object.
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!read_.contains(it.key())) errors_.add(prefix_ + shorten(it.key(), 60), "unknown field");
}

}  // namespace engine
