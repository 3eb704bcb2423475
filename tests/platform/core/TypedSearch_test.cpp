#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace engine::test {
namespace {

constexpr double frame = 1.0 / 60.0;

struct Drawn : Behaviour {
    int number = 0;
};
struct Sprite : Drawn {};
struct Text : Drawn {};
struct Other : Behaviour {};
// A type the world is searched for that is not the first base: its address
// differs from the behaviour's.
struct Hookable {
    virtual ~Hookable() = default;
    int hooked = 0;
};
struct HookedSprite : Sprite, Hookable {};

// What a search by type finds, worked out the long way: every object still
// there in creation order, each behaviour on it that is a T.
template <class T>
std::vector<T*> expected(const std::vector<ObjectHandle>& made, bool include_inactive) {
    std::vector<T*> out;
    for (const ObjectHandle& h : made) {
        GameObject* o = h.get();
        if (!o || o->destroyed() || (!include_inactive && !o->active_in_hierarchy())) continue;
        for (std::size_t i = 0; i < o->behaviour_count(); ++i)
            if (auto* t = dynamic_cast<T*>(o->behaviour(i)); t && !o->behaviour(i)->destroyed()) out.push_back(t);
    }
    return out;
}

// The same for one object's own lookups: its live behaviours that are a T, in the order added.
template <class T>
std::vector<T*> expected_on(const GameObject& o) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < o.behaviour_count(); ++i)
        if (auto* t = dynamic_cast<T*>(o.behaviour(i)); t && !o.behaviour(i)->destroyed()) out.push_back(t);
    return out;
}

template <class T>
void expect_same_search(const World& world, const std::vector<ObjectHandle>& made, const std::string& when) {
    for (const ObjectHandle& h : made) {
        const GameObject* o = h.get();
        if (!o) continue;
        const std::vector<T*> want = expected_on<T>(*o);
        EXPECT_EQ(o->get_all<T>(), want) << when << ", on " << o->name();
        EXPECT_EQ(o->get<T>(), want.empty() ? nullptr : want.front()) << when << ", on " << o->name();
    }
    for (bool inactive : {false, true}) {
        const std::vector<T*> want = expected<T>(made, inactive);
        EXPECT_EQ(world.find_all<T>(inactive), want) << when << ", inactive " << inactive;
        EXPECT_EQ(world.find_first<T>(inactive), want.empty() ? nullptr : want.front()) << when;
    }
}

void expect_all_searches(const World& world, const std::vector<ObjectHandle>& made, const std::string& when) {
    expect_same_search<Drawn>(world, made, when);
    expect_same_search<Sprite>(world, made, when);
    expect_same_search<Other>(world, made, when);
    expect_same_search<Hookable>(world, made, when);
    expect_same_search<Behaviour>(world, made, when);
}

Behaviour& add_some(GameObject& o, int kind) {
    switch (kind % 4) {
        case 0:
            return o.add<Sprite>();
        case 1:
            return o.add<Text>();
        case 2:
            return o.add<Other>();
        default:
            return o.add<HookedSprite>();
    }
}

// Objects made, nested, switched off and on, given more behaviours later,
// their behaviours and themselves destroyed, within frames and between them:
// after every step the searches find what a walk over every object finds,
// in the same order. Some types are first searched for late, after the
// scene has changed a lot.
TEST(TypedSearch, FindsWhatAWalkOverEveryObjectFindsThroughAScenesLife) {
    World world;
    world.log().set_echo(false);
    std::mt19937 random(7);
    std::vector<ObjectHandle> made;
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !made.empty(); ++tries)
            if (GameObject* o = made[random() % made.size()].get()) return o;
        return nullptr;
    };
    expect_same_search<Sprite>(world, made, "empty world");
    for (int step = 0; step < 600; ++step) {
        const int what = static_cast<int>(random() % 10);
        GameObject* some = pick();
        if (what < 3 || !some) {
            GameObject& o = world.create("o" + std::to_string(step), what == 1 ? some : nullptr);
            add_some(o, static_cast<int>(random()));
            made.emplace_back(&o);
        } else if (what == 3) {
            add_some(*some, static_cast<int>(random()));  // an older object gains a behaviour
        } else if (what == 4) {
            some->set_active(!some->active_self());
        } else if (what == 5 && some->behaviour_count() > 0) {
            world.destroy(*some->behaviour(random() % some->behaviour_count()));
        } else if (what == 6) {
            world.destroy(*some);  // gone from searches at once, freed at the frame's end
        } else if (what == 7) {
            world.tick(frame);
        } else if (what == 8) {
            some->set_parent(pick());
        }
        if (step == 300) expect_same_search<Text>(world, made, "a type first searched late");
        expect_all_searches(world, made, "step " + std::to_string(step));
        if (HasFailure()) return;
    }
}

// Past the behaviours an object keeps a bit for, lookups test the rest,
// in the same order; one destroyed early gives way to the next.
TEST(TypedSearch, AnObjectWithManyBehavioursFindsThemAllInOrder) {
    World world;
    GameObject& crowded = world.create("crowded");
    std::vector<Drawn*> drawn;
    EXPECT_EQ(crowded.get<Drawn>(), nullptr);  // the type's slots are learnt while the object is empty
    for (int i = 0; i < 150; ++i) {
        if (i % 3 == 0) {
            crowded.add<Other>();
            continue;
        }
        Drawn& d = i % 2 ? static_cast<Drawn&>(crowded.add<Sprite>()) : crowded.add<Text>();
        d.number = i;
        drawn.push_back(&d);
    }
    EXPECT_EQ(crowded.get_all<Drawn>(), drawn);
    EXPECT_EQ(crowded.get<Drawn>(), drawn.front());
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) world.destroy(*drawn[i]);
    world.tick(frame);
    EXPECT_EQ(crowded.get<Drawn>(), drawn.back());
    EXPECT_EQ(crowded.get_all<Drawn>(), std::vector<Drawn*>{drawn.back()});
}

TEST(TypedSearch, ABaseFurtherInFindsTheBehaviourAsThatBase) {
    World world;
    auto& hooked = world.create("hooked").add<HookedSprite>();
    Hookable* found = world.find_first<Hookable>();
    ASSERT_EQ(found, static_cast<Hookable*>(&hooked));
    found->hooked = 3;
    EXPECT_EQ(hooked.hooked, 3);
    EXPECT_EQ(hooked.game_object().get<Hookable>(), found);
    EXPECT_EQ(world.find_first<Sprite>(), static_cast<Sprite*>(&hooked));
}

// Objects being built are searched for only with the inactive ones; a scene
// change leaves only the new scene's behaviours in the searches.
TEST(TypedSearch, BuildsAndSceneChangesKeepTheSearchesTrue) {
    World world;
    world.log().set_echo(false);
    std::vector<Sprite*> seen_while_building, seen_inactive_while_building;
    world.register_scene(0, [](World& w) { w.create("first").add<Sprite>().number = 1; });
    world.register_scene(1, [&](World& w) {
        w.create("second").add<Sprite>().number = 2;
        seen_while_building = w.find_all<Sprite>();
        seen_inactive_while_building = w.find_all<Sprite>(true);
    });
    world.load_scene_now(0);
    ASSERT_EQ(world.find_all<Sprite>().size(), 1u);
    EXPECT_EQ(world.find_first<Sprite>()->number, 1);
    world.load_scene(1);
    world.tick(frame);
    EXPECT_TRUE(seen_while_building.empty());
    ASSERT_EQ(seen_inactive_while_building.size(), 1u);
    EXPECT_EQ(seen_inactive_while_building.front()->number, 2);
    ASSERT_EQ(world.find_all<Sprite>(true).size(), 1u);
    EXPECT_EQ(world.find_first<Sprite>()->number, 2);
}

// A behaviour searching in its update while others come and go: what it
// finds is a copy, so the frame goes on over a world that changed.
TEST(TypedSearch, ASearchInAnUpdateSeesObjectsMadeAndDestroyedInTheSameFrame) {
    struct Searcher : Behaviour {
        std::vector<std::size_t> counts;
        void update() override {
            for (Drawn* d : world().find_all<Drawn>()) {
                world().destroy(d->game_object());
                world().create("made in update").add<Text>();
            }
            counts.push_back(world().find_all<Drawn>().size());
        }
    };
    World world;
    auto& searcher = world.create("searcher").add<Searcher>();
    world.create("a").add<Sprite>();
    world.create("b").add<Sprite>();
    world.tick(frame);
    world.tick(frame);
    EXPECT_EQ(searcher.counts, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(world.object_count(), 3u);
}

}  // namespace
}  // namespace engine::test
