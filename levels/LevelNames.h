#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "levels/LevelDatacontainer.h"
#include "platform/storage/ContentFieldReader.h"

// The names level files use for the record's enumerations and for colours.
namespace game::level_names {

using engine::Named;

inline constexpr Named<Activelanes> activelanes[] = {
    {Activelanes::one, "one"},   {Activelanes::Two, "Two"},   {Activelanes::three, "three"},
    {Activelanes::four, "four"}, {Activelanes::Five, "Five"}, {Activelanes::Seven, "Seven"},
};
inline constexpr Named<Hearts> hearts[] = {
    {Hearts::No_hearts, "No_hearts"},
    {Hearts::two_hearts, "two_hearts"},
    {Hearts::cant_use_hearts, "cant_use_hearts"},
};
inline constexpr Named<FormationType> formations[] = {
    {FormationType::Combo1Formation, "Combo1Formation"},
    {FormationType::Combo1_Combo2formation, "Combo1_Combo2formation"},
    {FormationType::Combo1_2_3_formation, "Combo1_2_3_formation"},
    {FormationType::FakeFormation, "FakeFormation"},
    {FormationType::StarMode, "StarMode"},
};
inline constexpr Named<MusicType> music_types[] = {
    {MusicType::Easy, "Easy"},
    {MusicType::Medium, "Medium"},
    {MusicType::Intense, "Intense"},
};

// Bottle colours in combo order (combo 1 is red), and the tag of a target
// that takes any colour.
inline constexpr std::string_view colours[] = {"Red", "Green", "Blue"};
inline constexpr std::string_view wildcard = "wildcard";

template <class E, std::size_t N>
std::optional<E> find(const Named<E> (&table)[N], std::string_view name) {
    for (const auto& n : table)
        if (n.name == name) return n.value;
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view name_of(const Named<E> (&table)[N], E value) {
    for (const auto& n : table)
        if (n.value == value) return n.name;
    return {};
}

// 0 for red, 1 green, 2 blue; -1 for anything else.
inline int colour_index(std::string_view colour) {
    for (int i = 0; i < 3; ++i)
        if (colours[i] == colour) return i;
    return -1;
}

}  // namespace game::level_names
