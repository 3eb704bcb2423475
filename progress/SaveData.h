#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// All lasting progress of the player, written whole to the save file. The
// fields are in declaration order, which is also their order in the file.
// A new record has every number 0 and both lists absent; an absent list is
// written as an object null and reads back absent.
struct SaveData {
    std::int32_t Coins = 0;
    std::int32_t RabitCoins = 0;    // carrots
    std::int32_t ChickenCoins = 0;  // eggs
    std::int32_t Stars = 0;
    std::int32_t currentLevelPanel = 0;
    std::int32_t Levelunlocked = 0;  // levels completed at least once
    std::int32_t LastSelecteditemIndex = 0;
    std::int32_t LevelSkipCoinMultiplier = 0;                    // paid level skips so far
    std::optional<std::vector<std::int32_t>> CurrentLevelStars;  // best rating of each completed level
    std::optional<std::vector<bool>> IsUnlocked_Shopitem;        // ownership of each character

    bool operator==(const SaveData&) const = default;
};

// What is wrong with `data`, or nothing when it keeps the record's rules:
// one star entry per completed level (an absent list counts as empty), every
// rating from 0 to 3, and character 0 owned once the ownership list has
// entries. Balances may be negative: a level skip can overdraw them.
std::optional<std::string> invariant_problem(const SaveData& data);

// The record's fields by name, in file order: the eight numbers, then the
// two lists. The file, the save tool and its JSON all use these names.
struct SaveDataIntField {
    const char* name;
    std::int32_t SaveData::*field;
};

inline constexpr std::array<SaveDataIntField, 8> save_data_int_fields{{
    {"Coins", &SaveData::Coins},
    {"RabitCoins", &SaveData::RabitCoins},
    {"ChickenCoins", &SaveData::ChickenCoins},
    {"Stars", &SaveData::Stars},
    {"currentLevelPanel", &SaveData::currentLevelPanel},
    {"Levelunlocked", &SaveData::Levelunlocked},
    {"LastSelecteditemIndex", &SaveData::LastSelecteditemIndex},
    {"LevelSkipCoinMultiplier", &SaveData::LevelSkipCoinMultiplier},
}};
inline constexpr const char* save_data_stars_name = "CurrentLevelStars";
inline constexpr const char* save_data_shop_name = "IsUnlocked_Shopitem";

}  // namespace game
