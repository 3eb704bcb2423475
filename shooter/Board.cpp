#include "shooter/Board.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
    drifted_ = startpos;
    board.set_world_position(shown_at(drifted_));
}

bool Board::drifting() const {
    const Gamemanager* gm = Gamemanager::instance.get();
    return gm && gm->input;
}

engine::Vec3 Board::shown_at(engine::Vec3 at) const {
    if (!(pixel > 0)) return at;
    const auto whole = [this](float v) { return std::round(v / pixel) * pixel; };
    return {whole(at.x), whole(at.y), at.z};
}

void Board::update() {
    if (!drifting()) return;
    const float step = speed * static_cast<float>(world().time().delta());
    drifted_ = engine::move_towards(drifted_, targetpos, step);
    game_object().set_world_position(shown_at(drifted_));
}

// The drift's next crossing of a half pixel, where the shown place rounds
// to the next whole one, or its arrival, whichever comes first.
std::optional<double> Board::seconds_until_next_change() const {
    const double rate = speed * world().time().time_scale();
    const engine::Vec3 ahead = targetpos - drifted_;
    const double left = ahead.length();
    if (!drifting() || !(rate > 0) || left == 0) return std::nullopt;
    if (!(pixel > 0)) return 0.0;  // a smooth drift changes all the time
    double distance = left;
    for (const auto& [at, towards] : {std::pair{drifted_.x, ahead.x}, std::pair{drifted_.y, ahead.y}}) {
        if (towards == 0) continue;
        const double shown = std::round(at / pixel);
        const double edge = (towards > 0 ? shown + 0.5 : shown - 0.5) * pixel;
        distance = std::min(distance, std::abs(edge - at) * left / std::abs(towards));
    }
    return distance / rate;
}

void Board::on_trigger_enter(engine::GameObject& other) {
    if (other.compare_tag("Player")) world().log().info("CrushPlayer");
}

}  // namespace game
