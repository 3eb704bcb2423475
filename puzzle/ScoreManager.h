#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"

namespace engine {
class World;
}

namespace game {

class LevelDatacontainer;
class TileManager;

// Fills the score panel of a level from its record: for each combo of the
// level's formation, the matches it asks for and the worth of one, joined
// by an X ("5X10"). One of three panels shows, for one, two or three
// combos; the fake formation shows its fixed score and star mode leaves the
// panel's text alone. It reads only the record: the level's worth, not the
// matches counted in play.
class ScoreManager : public engine::Behaviour {
public:
    engine::Ref<TileManager> TM;
    engine::ObjectHandle ScorePanel1;  // one combo: a text somewhere inside it
    engine::ObjectHandle ScorePanel2;  // two combos: children 0 and 1 carry a text each
    engine::ObjectHandle ScorePanel3;  // three combos: children 0, 1 and 2
    engine::EventHook scoreEvent;      // raised once a panel is filled and shown

    // The live score manager of `world`, or null. The first one to start
    // holds the place; another one removes itself.
    static ScoreManager* instance(const engine::World& world);

    void ScoreEvaluation();
    // The text of a one-combo formation: the one combo the level asks for
    // (combo 1 when none), or "" when it asks for more than one.
    std::string Calculate_combo_formation1() const;
    // Text `index` (1 or 2) of a two-combo formation's pair of combos.
    std::string Calculate_combo_formation2(int index) const;

    // What the panel of the current level shows, for the rows beside its
    // texts: the combos (1 red, 2 green, 3 blue) whose texts it fills, in
    // the panel's order; none for a formation that shows no combo (the
    // fixed score, star mode, a one- or two-combo formation whose level
    // asks for another number of combos).
    std::vector<int> shown_combos() const;
    // The level's worth as the panel reads it: the matches asked of each
    // shown combo times the worth of one, added up; the fixed score of the
    // fake formation; nothing in star mode or for an unknown formation.
    std::optional<std::int64_t> total_score() const;
    // The record of the level in play, or null.
    const LevelDatacontainer* record() const;

    void start() override;

private:
    // The combos of a one- or two-combo formation, by the counts it asks
    // for: none when the record asks for another number of them.
    static std::vector<int> one_combo(const LevelDatacontainer& data);
    static std::vector<int> combo_pair(const LevelDatacontainer& data);
    // "5X10" for combo n (1..3): its required matches, X, the worth of one.
    static std::string combo_text(const LevelDatacontainer& data, int combo);
    // Shows the filled panel and raises the event.
    void show(const engine::ObjectHandle& panel);
    static void write(const engine::ObjectHandle& panel, int child, const std::string& text);

    bool is_instance_ = false;
};

}  // namespace game
