#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "progress/SaveData.h"

namespace game {

// The save record as a .NET binary stream (see platform/nrbf/README.md for
// the layout). encode lays it out byte for byte as .NET's formatter does;
// decode accepts any stream that formatter could write for the record.

// False with a description only when a list is too long for the format.
bool encode_save_data(const SaveData& data, std::vector<std::uint8_t>& out, std::string& error);

// Reads a stream whose root is a "SaveData" class object. Members are
// matched by name, as .NET does: their order does not matter and members the
// record does not know are ignored, but each of the ten must be there with
// its type (an Int32, or a list that is a List of Int32 / Boolean or null).
// A list takes the first `_size` elements of its `_items` array; `_version`
// and spare elements are ignored. False with a short description otherwise;
// `out` is then unchanged.
bool decode_save_data(std::span<const std::uint8_t> bytes, SaveData& out, std::string& error);

}  // namespace game
