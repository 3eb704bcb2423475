#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/SaveDataRepair.h"
#include "progress/SaveDataStream.h"

namespace game {

// What the fuzzer and the corpus replay hold the save record mapping to: a
// refusal always says why, and a record it reads, once the game has
// repaired it as a load does, is saved and read back equal and keeps the
// record's rules.
inline std::optional<std::string> save_data_round_trip_problem(std::span<const std::uint8_t> bytes) {
    SaveData data;
    std::string error;
    if (!decode_save_data(bytes, data, error)) {
        if (error.empty()) return "refused without a description";
        return std::nullopt;
    }
    repair_save_data(data, {.levels = 30, .characters = 4});
    const auto& stars = *data.CurrentLevelStars;
    if (data.Levelunlocked < 0 || data.Levelunlocked > 30 || stars.size() != std::size_t(data.Levelunlocked))
        return "a repaired record has " + std::to_string(stars.size()) + " ratings for " +
               std::to_string(data.Levelunlocked) + " levels";
    for (std::int32_t rating : stars)
        if (rating < 0 || rating > 3) return "a repaired record keeps a rating of " + std::to_string(rating);
    if (data.LastSelecteditemIndex < 0 || data.LastSelecteditemIndex >= 4)
        return "a repaired record selects no character";
    std::vector<std::uint8_t> written;
    if (!encode_save_data(data, written, error)) return "cannot save what it read: " + error;
    SaveData again;
    if (!decode_save_data(written, again, error)) return "cannot read what it saved: " + error;
    if (!(again == data)) return "the saved record reads back differently";
    return std::nullopt;
}

}  // namespace game
