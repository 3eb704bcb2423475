#include "scenes/game/GameTemplates.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Bomb.h"
#include "play/Match.h"

namespace game {
namespace {

// A bottle is 6 by 11 art pixels.
constexpr engine::Vec2 bottle_box{6.0f / 32.0f, 11.0f / 32.0f};

const char* sprite_name(std::string_view tag) {
    if (tag == "Red") return "bottle_red";
    if (tag == "Green") return "bottle_green";
    if (tag == "Blue") return "bottle_blue";
    return "bottle_wild";
}

BottleTemplate thrown_bottle(const Assets& assets, std::string tag) {
    BottleTemplate t;
    t.tag = tag;
    t.sprite = assets.sprite(sprite_name(tag));
    engine::Sprite sprite = t.sprite;
    t.recipe = {tag + " Bottle", [sprite, tag](engine::GameObject& root) {
                    root.set_tag(tag);
                    root.add<engine::SpriteRenderer>(sprite, 5);
                    auto& body = root.add<engine::Rigidbody2D>(engine::BodyType::Dynamic);
                    body.bullet = true;
                    auto& box = root.add<engine::BoxCollider2D>(bottle_box);
                    box.category = layer::play;
                    box.mask = layer::thrown_meets;
                    root.add<Match>();
                }};
    return t;
}

BottleTemplate bomb_template(const Assets& assets) {
    BottleTemplate t;
    t.tag = "Bomb";
    t.sprite = assets.sprite("bomb");
    engine::Sprite sprite = t.sprite;
    t.recipe = {"Bomb", [sprite](engine::GameObject& root) {
                    root.set_tag("Bomb");
                    root.add<engine::SpriteRenderer>(sprite, 5);
                    auto& body = root.add<engine::Rigidbody2D>(engine::BodyType::Dynamic);
                    body.bullet = true;
                    // First the blast: a trigger inside the bomb, widened into a
                    // row-wide band when the bomb touches something; it meets
                    // only targets, as the widened band reaches past the side
                    // borders. Then the solid shell that does the touching.
                    auto& blast = root.add<engine::BoxCollider2D>(engine::Vec2{0.05f, 0.05f}, true);
                    blast.category = layer::play;
                    blast.mask = layer::targets;
                    auto& shell = root.add<engine::BoxCollider2D>(engine::Vec2{7.0f / 32.0f, 9.0f / 32.0f});
                    shell.category = layer::play;
                    shell.mask = layer::thrown_meets;
                    root.add<Bomb>();
                }};
    return t;
}

// A burst of sparks; `flash` art pixels of flash where it starts (0: none).
engine::Template effect(std::string name, engine::Color start, engine::Color end, int count, int flash = 0) {
    return {std::move(name), [start, end, count, flash](engine::GameObject& root) {
                engine::ParticleSettings s;
                s.count = count;
                s.speed_min = 0.8f;
                s.speed_max = 2.2f;
                s.lifetime_min = 0.25f;
                s.lifetime_max = 0.5f;
                s.gravity = {0, -4};
                s.start_color = start;
                s.end_color = end;
                s.flash_radius = flash;
                s.flash_time = 0.12f;
                root.add<engine::ParticleSystem>(s, 20);
            }};
}

}  // namespace

GameTemplates::GameTemplates(const Assets& assets)
    : assets_(assets),
      red_(thrown_bottle(assets, "Red")),
      green_(thrown_bottle(assets, "Green")),
      blue_(thrown_bottle(assets, "Blue")),
      bomb_(bomb_template(assets)) {
    cell_ = {"Puzzle Cell", [](engine::GameObject& root) { root.add<engine::SpriteRenderer>(engine::Sprite{}, 4); }};
    // A hit and a break flash where the bottle struck: gold for a hit, pale for a break.
    hit_ = effect("Hit Effect", engine::Color::from_rgba8(0xf2, 0xc1, 0x4e), engine::Color{1, 1, 1, 0}, 14, 5);
    break_ =
        effect("Break Effect", engine::Color::from_rgba8(0xc8, 0xc8, 0xd8), engine::Color{0.6f, 0.7f, 0.8f, 0}, 18, 4);
    // Gold turning purple, like the mystery bottle's glass.
    pickup_ = effect("Mystery Sparkle", engine::Color::from_rgba8(0xf2, 0xc1, 0x4e),
                     engine::Color{0.6f, 0.35f, 0.85f, 0}, 24);
}

std::optional<BottleTemplate> GameTemplates::bottle(std::string_view tag) const {
    if (tag == "Red") return red_;
    if (tag == "Green") return green_;
    if (tag == "Blue") return blue_;
    return std::nullopt;
}

engine::Sprite GameTemplates::target_sprite(std::string_view tag) const {
    return assets_.sprite(sprite_name(tag));
}

}  // namespace game
