/*
 * Builds the player object with its body, its characters, the bottle in its hand and the two
 * bottle displays beside the field, and hands their renderers to one PlayerController. The build
 * step leaves that controller in the shared parts, and the wire step joins it to the tile manager.
 * The wire step therefore has to come after both the shooter and the loader are in the parts.
 */
#include "scenes/game/ShooterRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioService.h"
#include "scenes/game/Controllers.h"
#include "scenes/game/FieldLayout.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

// A character's cheering or downcast frame: "lad_idle" has "lad_happy" and
// "lad_sad"; a character drawn without one keeps its standing frame.
engine::Sprite mood_frame(const Assets& assets, const std::string& idle_name, const char* mood) {
    // For "lad_idle", eight letters less the suffix's five leave "lad", and adding "_" and "happy"
    // gives "lad_happy". A name without the suffix has no stem to build on, so its own sprite
    // serves for each mood.
    constexpr std::string_view suffix = "_idle";
    if (!idle_name.ends_with(suffix)) return assets.sprite(idle_name);
    const std::string name = idle_name.substr(0, idle_name.size() - suffix.size()) + "_" + mood;
    return assets.sprite(assets.has_sprite(name) ? name : idle_name);
}

// The renderer starts on the idle frame, and the animator gets the same frame set, so the picture
// is right before any animation has run. Inactive characters are built in full too, so changing
// character needs no new objects.
void make_character(engine::World& world, engine::GameObject& holder, const Assets& assets, const ShopItem& item,
                    bool active) {
    auto& c = world.create(item.name, &holder);
    c.set_local_position({0, 7.0f / 32.0f, 0});
    const controllers::CharacterFrames frames{assets.sprite(item.idle_sprite), assets.sprite(item.throw_sprite),
                                              mood_frame(assets, item.idle_sprite, "happy"),
                                              mood_frame(assets, item.idle_sprite, "sad")};
    c.add<engine::SpriteRenderer>(frames.idle, 10);
    c.add<engine::Animator>(controllers::character(frames));
    c.set_active(active);
}

// A bottle shown beside the field, in a frame of its own like the puzzle's
// cells.
engine::SpriteRenderer& make_display(engine::World& world, const Assets& assets, const char* name, engine::Vec3 at) {
    // The slot is a child, so it moves with the display, and its order 9 keeps it behind the
    // bottle's 10. The bottle starts with an empty sprite, which leaves just the frame to be seen.
    auto& o = world.create(name);
    o.set_local_position(at);
    world.create(std::string(name) + " Slot", &o).add<engine::SpriteRenderer>(assets.sprite("cell_slot"), 9);
    return o.add<engine::SpriteRenderer>(engine::Sprite{}, 10);
}

}  // namespace

void ShooterRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& player = world.create("Player");
    player.set_tag("Player");
    player.set_local_position({layout::lane_x(3), layout::floor_y, 0});
    // The character's body, for what it picks up on its way along the floor.
    player.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    // The box is 14/32 high and centred 7/32 up, so it reaches from the player's origin on the
    // floor to 14/32 above it, in line with the character's own 7/32 offset.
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
    // Without an audio service the clip is left at its default and the rest of the shooter is
    // still set up.
    if (auto* audio = world.services().audio) shooter.throw_clip = audio->load_clip("throw");
    shooter.shootable.resize(3);
    shooter.spr = &in_hand;
    shooter.CurrentBottleSPR =
        &make_display(world, assets, "Current Bottle", {layout::side_column_x, layout::current_bottle_y, 0});
    shooter.NextBottleSPR =
        &make_display(world, assets, "Next Bottle", {layout::side_column_x, layout::next_bottle_y, 0});
    shooter.CharacterHolder = &holder;
    parts.shooter = &shooter;
}

void ShooterRig::wire(GameParts& parts) const {
    // Goes through the shared helper with both references, since the shooter and the loader are
    // built by different rigs.
    with([](PlayerController& shooter, TileManager& loader) { shooter.TM = &loader; }, parts.shooter, parts.loader);
}

}  // namespace game
