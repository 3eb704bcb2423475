#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "progress/SaveData.h"

namespace game {

// The save record as JSON, one key per field under the field's own name, in
// declaration order; a list is an array, or null when absent.
nlohmann::ordered_json save_data_to_json(const SaveData& data);

// Reads the same shape. Every field must be there and no other; numbers must
// be 32-bit integers, flags true or false. False with a description that
// names the field otherwise.
bool save_data_from_json(const nlohmann::json& json, SaveData& out, std::string& error);

}  // namespace game
