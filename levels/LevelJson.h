#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelErrors.h"
#include "levels/LevelNames.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {

// Parses a content file's JSON. Syntax errors are reported with their line
// and column, and a field given twice in one object is a mistake too (JSON
// would quietly keep the last one). Never throws.
std::optional<nlohmann::json> parse_content_json(std::string_view text, LevelErrors& errors);

// Reads the fields of one JSON object by name and type. Each read names the
// field in its message (`prefix` + key, e.g. "targets[2].colour"); a value
// of the wrong type is reported and leaves `out` as it was. finish()
// reports every field that no read asked for.
class LevelFieldReader {
public:
    LevelFieldReader(const nlohmann::json& object, LevelErrors& errors, std::string prefix = {})
        : object_(object), errors_(errors), prefix_(std::move(prefix)) {}

    bool has(std::string_view key) const;

    // Each returns true when the field is there with a good value.
    bool flag(std::string_view key, bool& out);
    bool integer(std::string_view key, std::int32_t& out);
    bool number(std::string_view key, float& out);
    bool text(std::string_view key, std::string& out);
    bool colour(std::string_view key, engine::Color& out);  // "#rrggbb" or "#rrggbbaa"
    bool point(std::string_view key, engine::Vec2& out);    // [x, y]

    template <class E, std::size_t N>
    bool named(std::string_view key, const level_names::Named<E> (&table)[N], E& out) {
        std::string name;
        if (!text(key, name)) return false;
        if (auto value = level_names::find(table, name)) {
            out = *value;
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
    const nlohmann::json* raw(std::string_view key);

    void finish();

    std::string field(std::string_view key) const { return prefix_ + std::string(key); }
    LevelErrors& errors() { return errors_; }

private:
    const nlohmann::json& object_;
    LevelErrors& errors_;
    std::string prefix_;
    std::set<std::string, std::less<>> read_;
};

// "unknown colour "red" (did you mean "Red"?)", or the list of good names.
std::string unknown_name_message(std::string_view what, const std::string& name,
                                 const std::vector<std::string_view>& names);

// A value as a designer would write it, for messages: "Purple", 2.5, [1, 2].
// A long one is cut short ("a list of 900 values").
std::string describe(const nlohmann::json& value);

// `text` fit for a message: control characters escaped, cut to at most
// `longest` bytes with "..." when longer.
std::string shorten(std::string_view text, std::size_t longest);

}  // namespace game
