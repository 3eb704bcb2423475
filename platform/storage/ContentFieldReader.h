#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/storage/ContentErrors.h"
#include "platform/storage/ContentJson.h"

namespace engine {

// A value of an enumeration as content files name it.
template <class E>
struct Named {
    E value;
    std::string_view name;
};

// What a file's messages may quote: the value found, or only its kind
// ("found a text") for a file that holds account texts.
enum class Quote { values, kinds };

// Reads the fields of one JSON object of a content file by name and type,
// the one way every content file is read. Each mistake is one line of
// `errors`: the file's name, the field's path (`prefix` + key, e.g.
// "targets[2].colour") and what was wanted ("expected a whole number,
// found "ten""). A value of the wrong kind is reported and leaves `out` as
// it was. finish() reports every field that no read asked for.
class ContentFieldReader {
public:
    ContentFieldReader(const ContentValue& object, ContentErrors& errors, std::string prefix = {},
                       Quote quote = Quote::values)
        : object_(object), errors_(errors), prefix_(std::move(prefix)), quote_(quote) {}

    // The reader of the object in field `key` (its fields named
    // "key.field"), or nothing when it is absent or, reported, not an object.
    std::optional<ContentFieldReader> object(std::string_view key);

    bool has(std::string_view key) const;

    // Each returns true when the field is there with a good value.
    bool flag(std::string_view key, bool& out);
    bool integer(std::string_view key, std::int32_t& out);
    bool integer(std::string_view key, std::int64_t& out, std::int64_t low, std::int64_t high);
    bool number(std::string_view key, float& out);
    bool number(std::string_view key, double& out, double low, double high);
    bool positive(std::string_view key, double& out, double high);  // above 0, at most `high`
    bool text(std::string_view key, std::string& out);
    bool texts(std::string_view key, std::vector<std::string>& out);               // ["a", "b"]
    bool text_map(std::string_view key, std::map<std::string, std::string>& out);  // {"key": "text"}
    bool colour(std::string_view key, Color& out);                                 // "#rrggbb" or "#rrggbbaa"
    bool point(std::string_view key, Vec2& out);                                   // [x, y]

    template <class E, std::size_t N>
    bool named(std::string_view key, const Named<E> (&table)[N], E& out) {
        std::string name;
        if (!text(key, name)) return false;
        for (const auto& n : table)
            if (n.name == name) {
                out = n.value;
                return true;
            }
        std::vector<std::string_view> names;
        for (const auto& n : table) names.push_back(n.name);
        unknown_name(key, "value", name, names);
        return false;
    }

    // Reports a missing field that the file must give.
    void missing(std::string_view key, std::string_view hint = {});
    // Reports `name` as not one of `names`, suggesting a near miss.
    void unknown_name(std::string_view key, std::string_view what, const std::string& name,
                      const std::vector<std::string_view>& names);
    void report(std::string_view key, std::string_view what);

    // The raw value of a field (marked as read), or null.
    const ContentValue* raw(std::string_view key);

    void finish();

    std::string field(std::string_view key) const { return prefix_ + std::string(key); }
    ContentErrors& errors() { return errors_; }
    // `value` as this file's messages may quote it.
    std::string found(const ContentValue& value) const;

private:
    const ContentValue& object_;
    ContentErrors& errors_;
    std::string prefix_;
    Quote quote_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace engine
