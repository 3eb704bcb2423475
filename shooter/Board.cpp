/*
 * Builds a grid of tiles one unit apart, moves the board to its starting point, then lets it drift
 * towards its target while the Gamemanager's input flag is set.
 */
#include "shooter/Board.h"

#include <string>

#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

// Column by column, each from the bottom row up; a tile is named after its
// place, "(col,row)".
void Board::start() {
    engine::GameObject& board = game_object();
    if (tile) {
        for (int col = 0; col < width; ++col) {
            for (int row = 0; row < height; ++row) {
                const engine::Vec3 at{static_cast<float>(col), static_cast<float>(row), 0};
                engine::GameObject& t = world().instantiate(tile, at);
                t.set_parent(&board, true);
                t.set_name("(" + std::to_string(col) + "," + std::to_string(row) + ")");
            }
        }
    }
    // Comes after the loop because tiles are placed by world coordinates counted from the origin;
    // as children they now travel with the board.
    board.set_world_position(startpos);
}

void Board::update() {
    const Gamemanager* gm = Gamemanager::instance.get();
    if (!gm || !gm->input) return;
    engine::GameObject& board = game_object();
    // Distance for this frame: a speed of 2 with a delta of 0.02 s gives 0.04 units.
    const float step = speed * static_cast<float>(world().time().delta());
    board.set_world_position(engine::move_towards(board.world_position(), targetpos, step));
}

void Board::on_trigger_enter(engine::GameObject& other) {
    if (other.compare_tag("Player")) world().log().info("CrushPlayer");
}

}  // namespace game
