/*
 * Converts a save record to JSON and back, strictly in both directions. The integer fields come
 * from one shared table and the two lists are handled by name, so writing, the unknown-key check
 * and reading all agree on the same set of keys. Reading refuses unknown keys first, then fills a
 * local record, and hands it to the caller only once every field has passed.
 */
#include "tools/savetool/SaveDataJson.h"

#include <array>
#include <cstdint>
#include <limits>

namespace game {

namespace {

using IntField = SaveDataIntField;
constexpr const auto& int_fields = save_data_int_fields;
constexpr const char* stars_name = save_data_stars_name;
constexpr const char* shop_name = save_data_shop_name;

// The unsigned case has to come first: the library also counts unsigned values as integers, and
// 18446744073709551615 fetched as a signed 64-bit number would turn into -1 and pass. Here
// 2147483647 is accepted and 2147483648 refused. A number stored as floating point, such as 1.0,
// is neither kind and is refused too.
bool read_int32(const nlohmann::json& value, std::int32_t& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool read_stars(const nlohmann::json& value, std::optional<std::vector<std::int32_t>>& out, std::string& error) {
    out.reset();
    if (value.is_null()) return true;
    if (!value.is_array()) {
        error = std::string(stars_name) + " must be an array of integers or null";
        return false;
    }
    // From here the list counts as present, so [] gives an empty list while null has left it
    // absent.
    out.emplace();
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::int32_t entry = 0;
        if (!read_int32(value[i], entry)) {
            error = std::string(stars_name) + "[" + std::to_string(i) + "] must be a 32-bit integer";
            return false;
        }
        out->push_back(entry);
    }
    return true;
}

bool read_flags(const nlohmann::json& value, std::optional<std::vector<bool>>& out, std::string& error) {
    out.reset();
    if (value.is_null()) return true;
    if (!value.is_array()) {
        error = std::string(shop_name) + " must be an array of true/false or null";
        return false;
    }
    out.emplace();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_boolean()) {
            error = std::string(shop_name) + "[" + std::to_string(i) + "] must be true or false";
            return false;
        }
        out->push_back(value[i].get<bool>());
    }
    return true;
}

bool is_known(const std::string& key) {
    for (const IntField& field : int_fields) {
        if (key == field.name) return true;
    }
    return key == stars_name || key == shop_name;
}

}  // namespace

nlohmann::ordered_json save_data_to_json(const SaveData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const IntField& field : int_fields) json[field.name] = data.*field.field;
    // An absent list becomes null and an empty one [], the difference the readers above restore.
    json[stars_name] = data.CurrentLevelStars ? nlohmann::ordered_json(*data.CurrentLevelStars) : nullptr;
    json[shop_name] = data.IsUnlocked_Shopitem ? nlohmann::ordered_json(*data.IsUnlocked_Shopitem) : nullptr;
    return json;
}

bool save_data_from_json(const nlohmann::json& json, SaveData& out, std::string& error) {
    if (!json.is_object()) {
        error = "the record must be a JSON object";
        return false;
    }
    // Runs before the search for missing fields, so a misspelt key is reported under the name the
    // user typed.
    for (const auto& [key, value] : json.items()) {
        if (!is_known(key)) {
            error = "unknown field " + key;
            return false;
        }
    }
    SaveData data;
    for (const IntField& field : int_fields) {
        // Presence is tested first because indexing a const object with a key it lacks is
        // undefined.
        if (!json.contains(field.name)) {
            error = std::string("missing field ") + field.name;
            return false;
        }
        if (!read_int32(json[field.name], data.*field.field)) {
            error = std::string(field.name) + " must be a 32-bit integer";
            return false;
        }
    }
    for (const char* name : {stars_name, shop_name}) {
        if (!json.contains(name)) {
            error = std::string("missing field ") + name;
            return false;
        }
    }
    if (!read_stars(json[stars_name], data.CurrentLevelStars, error) ||
        !read_flags(json[shop_name], data.IsUnlocked_Shopitem, error))
        return false;
    // The only write to the caller's record; every failure above leaves it as it was.
    out = std::move(data);
    return true;
}

}  // namespace game
