/*
 * Turns a LevelSpec into live objects: a root carrying the LevelDatacontainer record, and under it
 * a formation with one body per target. The names in the spec are resolved through the caller's
 * lookups while the record is filled. A name that finds nothing is logged and the build goes on.
 * All creation happens inside one World::build call, the record before the targets.
 */
#include "levels/LevelBuilder.h"

#include <map>
#include <string>
#include <type_traits>

#include "levels/LevelDatacontainer.h"
#include "levels/LevelGeometry.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiText.h"
#include "play/Balls.h"
#include "shooter/Move.h"

namespace game {
namespace {

// Resolves the names a level file gives for scene things, and says so when
// the scene has no such thing.
class NameResolver {
public:
    // Keeps references only, so the level, the lookups and the log must outlive it; build_level
    // makes one for a single fill_record call.
    NameResolver(const LevelSpec& level, const LevelLookups& lookups, engine::Log& log)
        : level_(level), lookups_(lookups), log_(log) {}

    engine::ObjectHandle object(std::string_view field, const std::string& name) const {
        // An empty name means the level gives none, and an empty lookup leaves the reference for
        // the scene to set, so neither is logged.
        if (name.empty() || !lookups_.object) return {};
        engine::ObjectHandle found = lookups_.object(name);
        if (!found) not_found(field, name);
        return found;
    }
    engine::Ref<engine::UiText> text(std::string_view field, const std::string& name) const {
        if (name.empty() || !lookups_.text) return {};
        engine::Ref<engine::UiText> found = lookups_.text(name);
        if (!found) not_found(field, name);
        return found;
    }
    // A missing bottle is an error rather than a warning, even when there is no bottle lookup at
    // all. The returned template keeps the colour as its tag, so the record's list still has one
    // entry per listed colour.
    BottleTemplate bottle(const std::string& colour) const {
        BottleTemplate found;
        if (lookups_.bottle) found = lookups_.bottle(colour);
        if (!found) {
            log_.error(where() + ": Shootables_for_CURRENT_lvl: the scene has no " + colour + " bottle");
            found.tag = colour;
        }
        return found;
    }

private:
    std::string where() const { return level_.file + ": level " + std::to_string(level_.number); }
    void not_found(std::string_view field, const std::string& name) const {
        log_.warning(where() + ": " + std::string(field) + ": the scene has nothing named \"" + name + "\"");
    }

    const LevelSpec& level_;
    const LevelLookups& lookups_;
    engine::Log& log_;
};

void fill_record(LevelDatacontainer& record, const LevelSpec& level, const NameResolver& names) {
    // The cast selects the plain values alone; scene references and bottles are only names in the
    // spec and go through the resolver below.
    static_cast<LevelValues&>(record) = level;
    for_each_scene_reference(
        [&](std::string_view field, const std::string& name, auto& reference) {
            if constexpr (std::is_same_v<std::decay_t<decltype(reference)>, engine::ObjectHandle>)
                reference = names.object(field, name);
            else
                reference = names.text(field, name);
        },
        level, record);
    record.Shootables_for_CURRENT_lvl.clear();
    for (const auto& colour : level.Shootables_for_CURRENT_lvl)
        record.Shootables_for_CURRENT_lvl.push_back(names.bottle(colour));
}

// One target bottle: a solid kinematic body the size of its picture, so
// thrown bottles strike it and a moving formation carries it.
void build_target(engine::GameObject& target, const TargetSpec& place, const LevelLookups& lookups) {
    target.set_tag(place.colour);
    target.set_local_position({place.position, 0});
    target.add<Balls>();
    engine::Sprite sprite = lookups.target_sprite ? lookups.target_sprite(place.colour) : engine::Sprite{};
    target.add<engine::SpriteRenderer>(sprite);
    target.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    const engine::Vec2 bottle{level_geometry::bottle_width, level_geometry::bottle_height};
    // An empty sprite has no size to give, so the collider falls back on the standard bottle size.
    target.add<engine::BoxCollider2D>(sprite ? sprite.world_size() : bottle);
}

void build_targets(engine::World& world, engine::GameObject& level_object, const LevelSpec& level,
                   const LevelLookups& lookups) {
    auto& formation = world.create("Targets", &level_object);
    if (level.isMovableLevel) {
        auto& move = formation.add<Move>();
        move.targetpos = level.targetpos;
        move.speed = level.speed;
    }
    std::map<std::string, int> made;  // per colour, for readable names
    for (const auto& place : level.targets) {
        // The count is raised before use: Red, Green, Red become "Red 1", "Green 1", "Red 2".
        auto& target = world.create(place.colour + " " + std::to_string(++made[place.colour]), &formation);
        build_target(target, place, lookups);
    }
}

}  // namespace

engine::GameObject& build_level(engine::World& world, const LevelSpec& level, const LevelLookups& lookups,
                                engine::GameObject* parent, bool active) {
    engine::GameObject* made = nullptr;
    world.build([&] {
        auto& root = world.create("Level " + std::to_string(level.number), parent);
        root.set_active(active);
        fill_record(root.add<LevelDatacontainer>(), level, NameResolver(level, lookups, world.log()));
        build_targets(world, root, level, lookups);
        made = &root;
    });
    // Relies on build having run the lambda before it returns; until then made is null.
    return *made;
}

}  // namespace game
