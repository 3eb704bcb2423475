/*
 * Turns the running game into lines of text, and that text into a short hash, so two runs can be
 * compared step by step. The text is built in a fixed sequence from whatever the world holds at
 * the time of the call, and nothing is changed by reading it. A new, reworded or moved line gives
 * different hashes, so hashes kept from before such a change no longer match.
 */
#include "scenes/LevelState.h"

#include <cmath>
#include <cstdio>

#include "levels/SceneIndices.h"
#include "levels/TileManager.h"
#include "platform/core/Rigidbody2D.h"
#include "play/Balls.h"
#include "play/Gamemanager.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

// Thousandths, as a whole number: the same text from every build whose
// arithmetic agrees to well within that.
std::string milli(float value) {
    // Rounds to the nearest whole number, halves away from zero: -2.8125 becomes -2812.5 and is
    // written as -2813.
    return std::to_string(std::llround(static_cast<double>(value) * 1000.0));
}

std::string place(const engine::GameObject& o) {
    const engine::Vec3 p = o.world_position();
    return milli(p.x) + " " + milli(p.y);
}

void add(std::string& text, const std::string& line) {
    text += line;
    text += '\n';
}

}  // namespace

std::string level_state_text(engine::World& world) {
    std::string text;
    add(text, "step " + std::to_string(world.time().frame_count()));
    add(text, "scene " + std::to_string(world.active_scene()));
    add(text, "paused " + std::to_string(world.time().time_scale() == 0));
    // Objects that do not exist add no line at all, here and below, so a scene without a
    // controller or a puzzle still gives a valid, shorter text.
    if (Gamemanager* gm = Gamemanager::instance.get()) {
        if (TileManager* tiles = gm->TM.get()) add(text, "level " + std::to_string(tiles->currentLevel_toLoad));
        add(text, "complete " + std::to_string(gm->level_complete()) + " over " + std::to_string(gm->GameOver) +
                      " nobottles " + std::to_string(gm->nobottles));
        add(text, "hearts " + std::to_string(gm->HeartCounter));
        add(text, "mystery " + std::to_string(gm->HasMysterybottle));
        add(text, "targets " + std::to_string(gm->active_targets()));
    }
    if (auto* save = world.find_first<Savemanager>())
        add(text, "coins " + std::to_string(save->mysavedata.Coins) + " eggs " +
                      std::to_string(save->mysavedata.ChickenCoins) + " carrots " +
                      std::to_string(save->mysavedata.RabitCoins));
    if (auto* puzzle = world.find_first<MiniPuzzle>()) {
        add(text, "combos " + std::to_string(puzzle->counted(1)) + " " + std::to_string(puzzle->counted(2)) + " " +
                      std::to_string(puzzle->counted(3)) + " judging " + std::to_string(puzzle->evaluating()));
        // The tags go on one line in the order live_cells gives them, so the same cells in another
        // order count as another state.
        std::string cells = "cells";
        for (engine::GameObject* cell : puzzle->live_cells()) cells += " " + cell->tag();
        add(text, cells);
    }
    if (auto* shooter = world.find_first<PlayerController>())
        add(text, "hand " + std::to_string(shooter->index) + " next " + std::to_string(shooter->Switchindex) +
                      " bomb " + std::to_string(PlayerController::ShootBomb) + " at " + place(shooter->game_object()));
    for (Balls* target : world.find_all<Balls>())
        add(text, "target " + target->game_object().tag() + " " + place(target->game_object()));
    // Targets were written above under their tags, so bodies with Balls are passed over here and
    // the rest are told apart by name.
    for (engine::Rigidbody2D* body : world.find_all<engine::Rigidbody2D>())
        if (!body->game_object().get<Balls>())
            add(text, "body " + body->game_object().name() + " " + place(body->game_object()));
    return text;
}

bool level_in_play(engine::World& world) {
    if (world.active_scene() != game_scene) return false;
    Gamemanager* gm = Gamemanager::instance.get();
    // While time is stopped, input may be off and the level still counts as in play; while time
    // runs, input must be on.
    return gm && !gm->level_ended() && (gm->input || world.time().time_scale() == 0);
}

std::string fingerprint(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Read as unsigned, because a negative char would be sign-extended and flip the upper bits of
    // the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the closing zero; the format pads with zeros, so the length is the same
    // for small values.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

std::string level_state_hash(engine::World& world) {
    return fingerprint(level_state_text(world));
}

}  // namespace game
