#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/SaveDataStream.h"

namespace game {

// What the fuzzer and the corpus replay hold the save record mapping to: a
// refusal always says why, and a record it reads is saved and read back equal.
inline std::optional<std::string> save_data_round_trip_problem(std::span<const std::uint8_t> bytes) {
    SaveData data;
    std::string error;
    if (!decode_save_data(bytes, data, error)) {
        if (error.empty()) return "refused without a description";
        return std::nullopt;
    }
    std::vector<std::uint8_t> written;
    if (!encode_save_data(data, written, error)) return "cannot save what it read: " + error;
    SaveData again;
    if (!decode_save_data(written, again, error)) return "cannot read what it saved: " + error;
    if (!(again == data)) return "the saved record reads back differently";
    return std::nullopt;
}

}  // namespace game
