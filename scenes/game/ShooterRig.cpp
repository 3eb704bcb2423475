#include "scenes/game/ShooterRig.h"

#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/game/Controllers.h"
#include "scenes/game/FieldLayout.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

void make_character(engine::World& world, engine::GameObject& holder, const Assets& assets, const ShopItem& item,
                    bool active) {
    auto& c = world.create(item.name, &holder);
    c.set_local_position({0, 7.0f / 32.0f, 0});
    const engine::Sprite idle = assets.sprite(item.idle_sprite);
    c.add<engine::SpriteRenderer>(idle, 10);
    c.add<engine::Animator>(controllers::character(idle, assets.sprite(item.throw_sprite)));
    c.set_active(active);
}

engine::SpriteRenderer& make_display(engine::World& world, const char* name, engine::Vec3 at) {
    auto& o = world.create(name);
    o.set_local_position(at);
    return o.add<engine::SpriteRenderer>(engine::Sprite{}, 10);
}

}  // namespace

void ShooterRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& player = world.create("Player");
    player.set_tag("Player");
    player.set_local_position({layout::lane_x(3), layout::floor_y, 0});
    // The character's body, for what it picks up on its way along the floor.
    player.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    auto& body = player.add<engine::BoxCollider2D>(engine::Vec2{10.0f / 32.0f, 14.0f / 32.0f}, true,
                                                   engine::Vec2{0, 7.0f / 32.0f});
    body.category = layer::character;
    body.mask = layer::pickups;

    auto& holder = world.create("CharacterHolder", &player);
    for (std::size_t i = 0; i < characters_.size(); ++i) make_character(world, holder, assets, characters_[i], i == 0);

    auto& hand = world.create("Hand", &player);
    // Straight above the character: a throw starts here and must fly up its lane.
    hand.set_local_position({0, 16.0f / 32.0f, 0});
    auto& in_hand = hand.add<engine::SpriteRenderer>(engine::Sprite{}, 11);

    auto& shooter = player.add<PlayerController>();
    shooter.speed = GameTemplates::throw_speed;
    shooter.Bomb = templates_.bomb();
    shooter.isCycleBottle = true;
    shooter.shootable.resize(3);
    shooter.spr = &in_hand;
    shooter.CurrentBottleSPR =
        &make_display(world, "Current Bottle", {layout::side_column_x, layout::current_bottle_y, 0});
    shooter.NextBottleSPR = &make_display(world, "Next Bottle", {layout::side_column_x, layout::next_bottle_y, 0});
    shooter.CharacterHolder = &holder;
    parts.shooter = &shooter;
}

void ShooterRig::wire(GameParts& parts) const {
    with([](PlayerController& shooter, TileManager& loader) { shooter.TM = &loader; }, parts.shooter, parts.loader);
}

}  // namespace game
