/*
 * Owns the scene's objects and drives them in fixed steps, from frame down through step to the
 * passes. Objects live in slots_ and are found by index and generation, while order_ lists them in
 * creation order. Creation, activation and attachment set flags on objects and behaviours, which
 * deliver awake once and keep on_enable and on_disable in turn. Destroying only marks;
 * flush_destroyed does the work late in the step, so the passes can walk order_ with plain
 * pointers, while lists that wait longer hold handles.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/log/ProgrammerError.h"

namespace engine {

World::World(std::uint32_t seed) : random_(seed), physics_(*this) {}

World::~World() {
    shutdown();
}

int World::frame(double real_seconds, const std::function<bool()>& before_step,
                 const std::function<void()>& after_step) {
    frame_accumulator_ += std::max(real_seconds, 0.0);
    int steps = 0;
    // Time left over carries into the next call: 0.04 s holds two steps of 1/60 s and leaves about
    // 0.007 s, if the cap allows two. The tolerance admits a step that rounding left just short;
    // the accumulator then dips below zero, which pays the early step back.
    while (frame_accumulator_ >= Time::fixed_delta - step_tolerance && steps < max_catch_up_steps) {
        frame_accumulator_ -= Time::fixed_delta;
        ++steps;
    }
    // A stall longer than the catch-up is lost time, not a debt.
    if (steps == max_catch_up_steps) frame_accumulator_ = std::min(frame_accumulator_, 0.0);
    int run = 0;
    for (; run < steps && !quit_requested_; ++run) {
        if (before_step && !before_step()) break;
        // Only the last planned step draws, so catching up costs one render.
        step(Time::fixed_delta, run + 1 == steps);
        if (after_step) after_step();
    }
    if (run < steps) frame_accumulator_ = 0;  // the steps not taken are not owed
    // Nothing has been drawn when no step ran or before_step broke off the run, so the present
    // state is drawn here. A quit after at least one step skips this.
    if (run == 0 || (run < steps && !quit_requested_)) {
        if (renderer_) renderer_->render(*this);
    }
    return run;
}

// One step, in this order. Every part sees what the parts before it did.
void World::step(double seconds, bool draw) {
    time_.begin_frame(seconds);
    // Starts, contacts and updates come before run_due_calls in the step, and the calls they
    // schedule must count from this frame's time.
    scheduler_.set_now(time_.time(), time_.unscaled_time());
    run_pending_starts();                              // start-up steps of objects made since last frame
    step_physics();                                    // fixed steps, then their contacts
    read_input();                                      // touches, back key, pointer over colliders
    run_pass(&Behaviour::update, "update");            // let every behaviour think
    run_due_calls();                                   // routines and delayed calls that are due
    run_pass(&Behaviour::late_update, "late update");  // after all updates (camera snapping)
    if (draw && renderer_) renderer_->render(*this);   // draw, then the camera's post-render step
    flush_destroyed();                                 // objects destroyed this frame leave
    run_frame_end_calls();                             // work asked for once per frame (saves)
    // Comes after the passes, because unloading frees the objects they walk.
    apply_scene_change();                              // a scene asked for this frame
}

// Asks only behaviours that are switched on, on objects in play. Waits held by the scheduler are
// not part of the answer.
std::optional<double> World::seconds_until_next_change() const {
    std::optional<double> soonest;
    for (const GameObject* o : order_) {
        if (!o || o->destroyed() || !o->active_in_hierarchy()) continue;
        for (std::size_t i = 0; i < o->behaviour_count(); ++i) {
            const Behaviour* b = o->behaviour(i);
            if (!b->enabled() || b->destroyed()) continue;
            if (const auto next = b->seconds_until_next_change(); next && (!soonest || *next < *soonest))
                soonest = next;
        }
    }
    return soonest;
}

void World::run_frame_end_calls() {
    // Calls asked for while these run wait for the next frame.
    auto due = std::move(frame_end_calls_);
    frame_end_calls_.clear();
    for (auto& call : due) guarded("a call at the frame's end", nullptr, call);
}

void World::run_due_calls() {
    scheduler_.run_due(time_.time(), time_.unscaled_time(), [this](const Behaviour& owner, const auto& call) {
        guarded("a delayed call", &owner.game_object(), call);
    });
}

// Builds one line, such as: an exception left update of 'Crate': bad index. The object's part is
// left out when there is none, as for calls at the frame's end.
void World::step_threw(const char* step, const GameObject* object, const char* what) {
    std::string text = std::string("an exception left ") + step;
    if (object) text += " of '" + object->name() + "'";
    programmer_error(log_, text + ": " + what);
}

// --- Frame steps

void World::run_pending_starts() {
    // Taken out as a batch, so a behaviour enabled by one of these starts gets its own start in
    // the next step.
    auto due = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& [owner, b] : due) {
        // The handle is asked first, since the behaviour pointer is good only while its object
        // exists.
        if (!owner.get() || b->destroyed_) continue;
        // Cleared before the checks below: a behaviour that is switched off now loses its place,
        // and queue_start must be able to queue it again when it is next enabled.
        b->start_pending_ = false;
        if (b->started_ || !b->is_active_and_enabled()) continue;
        // Set before the call, so a start that throws is not tried again.
        b->started_ = true;
        guarded("start", &b->game_object(), [behaviour = b] { behaviour->start(); });
    }
}

void World::step_physics() {
    physics_accumulator_ += time_.delta();
    int steps = 0;
    // At a time scale of 0.5 each step adds 1/120 s, so the physics moves on every second step; at
    // 0 it stands still.
    while (physics_accumulator_ >= Time::fixed_delta && steps < physics_catch_up_steps) {
        physics_.step(static_cast<float>(Time::fixed_delta));
        physics_accumulator_ -= Time::fixed_delta;
        ++steps;
    }
    // Only a time scale above 1 can leave more behind: dropped rather than spiral.
    if (physics_accumulator_ >= Time::fixed_delta) physics_accumulator_ = 0;
}

void World::read_input() {
    input_.set_screen_height(screen_height_);
    input_.advance();
    if (input_.back_pressed()) log_.info("back key");
    dispatch_pointer();
}

void World::dispatch_pointer() {
    if (!main_camera_) return;
    auto deliver = [this](GameObject* o, void (Behaviour::*hook)()) {
        if (!o || !o->active_in_hierarchy()) return;
        for (std::size_t i = 0; i < o->behaviour_count(); ++i) {
            Behaviour* b = o->behaviour(i);
            // Checked right before each hook, because an earlier one may have switched this
            // behaviour off.
            if (b->is_active_and_enabled()) guarded("a pointer step", o, [b, hook] { (b->*hook)(); });
        }
    };
    GameObject* under = nullptr;
    if (input_.pointer_known())
        under = physics_.top_object_at(main_camera_->screen_to_world(input_.pointer_position()));
    // Moving from one object to another sends exit to the old, then enter to the new; over starts
    // with the next step. If the old object has been freed, its handle gives null and no exit is
    // sent.
    if (under != hovered_.get()) {
        deliver(hovered_.get(), &Behaviour::on_pointer_exit);
        hovered_ = under;
        deliver(under, &Behaviour::on_pointer_enter);
    } else {
        deliver(under, &Behaviour::on_pointer_over);
    }
    for (const Touch& t : input_.touches()) {
        if (t.id != input_.touches().front().id) continue;  // the first finger stands for the mouse
        if (t.phase == TouchPhase::Began) {
            GameObject* hit = physics_.top_object_at(main_camera_->screen_to_world(t.position));
            pressed_ = hit;
            deliver(hit, &Behaviour::on_pointer_down);
        } else if (t.phase == TouchPhase::Ended && pressed_) {
            // The object that took the press gets the release, even when the finger has since
            // moved off it.
            deliver(pressed_.get(), &Behaviour::on_pointer_up);
            pressed_ = nullptr;
        }
    }
}

void World::run_pass(void (Behaviour::*hook)(), const char* step) {
    // Only what existed when the pass began; destroying during it only marks.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* o = order_[i];
        if (o->destroyed_ || !o->active_in_hierarchy_) continue;
        const std::size_t behaviours = o->behaviours_.size();
        // The count is taken once, so behaviours attached by a hook wait for the next pass, and
        // indexing survives the vector growing. The active flag is read again each round because a
        // hook may switch its own object off.
        for (std::size_t j = 0; j < behaviours && o->active_in_hierarchy_; ++j) {
            Behaviour* b = o->behaviours_[j].get();
            if (b->enabled_ && b->started_ && !b->destroyed_) guarded(step, o, [b, hook] { (b->*hook)(); });
        }
    }
}

// --- Objects

GameObject& World::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // A reused slot carries the generation free_object raised, so handles to its former object do
    // not find the new one.
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject& o = *slot.object;
    o.creation_order_ = ++objects_made_;
    order_.push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    // During a build the object stays out of play, so behaviours attached to it do not wake before
    // the build is complete. Otherwise setting the flags is enough: behaviour_attached wakes what
    // is added later.
    if (build_depth_ > 0) {
        built_.push_back(&o);
    } else {
        o.in_play_ = true;
        o.active_in_hierarchy_ = o.active_self_ && (!parent || parent->active_in_hierarchy_);
    }
    return o;
}

GameObject& World::instantiate(const Template& recipe, Vec3 world_position, GameObject* parent) {
    GameObject* root = nullptr;
    build([&] {
        root = &create(recipe.name, parent);
        root->set_world_position(world_position);
        if (recipe.build) recipe.build(*root);
    });
    return *root;
}

void World::build(const std::function<void()>& build) {
    ++build_depth_;
    build();
    // Builds nest: an instantiate inside a scene's builder only adds to built_, and the objects
    // wake when the outermost build ends.
    if (--build_depth_ == 0) finish_build();
}

void World::finish_build() {
    const bool was_finishing = finishing_build_;
    finishing_build_ = true;
    auto built = std::move(built_);
    built_.clear();
    // Objects whose parent is also new take their state from it, so walk in
    // creation order (parents are made before their children).
    for (auto& h : built) {
        GameObject* o = h.get();
        if (!o) continue;
        o->in_play_ = true;
        o->active_in_hierarchy_ = o->active_self_ && (!o->parent_ || o->parent_->active_in_hierarchy_);
    }
    // A second pass, so the new objects all have their state before the first awake runs and looks
    // at the others. State is checked again here because an earlier hook may have changed it.
    for (auto& h : built)
        if (GameObject* o = h.get(); o && o->active_in_hierarchy_ && !o->destroyed_) object_became_active(*o);
    finishing_build_ = was_finishing;
}

void World::destroy(GameObject& object) {
    if (object.destroyed_) return;
    // The whole tree counts as gone from now on; it leaves at the end of the frame.
    std::vector<GameObject*> tree{&object};
    // Walked by index, since children are appended while the loop runs.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroyed_ = true;
        for (GameObject* c : tree[i]->children_) tree.push_back(c);
    }
    // Only the root is listed; destroy_now gathers the tree afresh, which also takes in children
    // added after the marking.
    marked_objects_.push_back(&object);
}

// A call asked of a behaviour already gone would never run.
TimerId World::after(Behaviour& owner, double seconds, std::function<void()> call, TimeClock clock, CallKind kind) {
    if (!expect(!owner.destroyed(), log_, "a delayed call is asked of a destroyed behaviour")) return {};
    return scheduler_.after(owner, seconds, clock, std::move(call), kind);
}

void World::destroy(Behaviour& behaviour) {
    // Only listed here: destroyed_ stays false until flush_destroyed has delivered on_disable and
    // on_destroy. A behaviour listed twice is skipped the second time.
    marked_behaviours_.emplace_back(&behaviour.game_object(), &behaviour);
    scheduler_.cancel_all(behaviour);  // a marked behaviour's waits end now, not at the frame's end
}

GameObject* World::find(ObjectId id) const {
    // With the slot at generation 4, an id of generation 3 names an object already freed and gives
    // null.
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

GameObject* World::find_by_name(std::string_view name, bool include_inactive) const {
    // Names may repeat; the oldest match wins.
    for (GameObject* o : order_)
        if (!o->destroyed_ && o->name() == name && (include_inactive || o->active_in_hierarchy_)) return o;
    return nullptr;
}

// --- Lifecycle plumbing

void World::hierarchy_changed(GameObject& root) {
    // An object still being built gets its state from finish_build instead.
    if (!root.in_play_) return;
    std::vector<GameObject*> changed;
    root.refresh_active_in_hierarchy(changed);
    // Hooks run below can affect objects further down the list, so it is kept as handles and each
    // object is handled by its state when its turn comes.
    std::vector<ObjectHandle> handles(changed.begin(), changed.end());
    for (auto& h : handles) {
        GameObject* o = h.get();
        if (!o) continue;
        if (o->active_in_hierarchy_)
            object_became_active(*o);
        else
            object_became_inactive(*o);
    }
}

void World::object_became_active(GameObject& o) {
    // The physics comes first, so that on_enable finds the body there; Rigidbody2D sets the body's
    // type from that hook.
    physics_.set_object_enabled(o, true);
    for (std::size_t i = 0; i < o.behaviours_.size() && o.active_in_hierarchy_; ++i) {
        Behaviour& b = *o.behaviours_[i];
        if (b.destroyed_) continue;
        // A disabled behaviour is woken too, once; only on_enable waits for it to be switched on.
        if (!b.awoken_) {
            b.awoken_ = true;
            b.awake();
        }
        behaviour_enabled_changed(b);
    }
}

void World::object_became_inactive(GameObject& o) {
    scheduler_.stop_routines(o);
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) {
        Behaviour& b = *o.behaviours_[i];
        // Goes by what was delivered: a behaviour that had no on_enable gets no on_disable.
        if (b.enable_delivered_) {
            b.enable_delivered_ = false;
            b.on_disable();
        }
    }
    // Last, so the hooks above run before the body is taken out.
    physics_.set_object_enabled(o, false);
}

void World::behaviour_attached(Behaviour& b) {
    GameObject& o = b.game_object();
    index_.added(o.creation_order_, o.behaviours_.size() - 1, b);
    // Otherwise awake waits until object_became_active reaches this behaviour.
    if (!o.in_play_ || !o.active_in_hierarchy_) return;
    b.awoken_ = true;
    b.awake();
    behaviour_enabled_changed(b);
}

void World::behaviour_enabled_changed(Behaviour& b) {
    GameObject& o = b.game_object();
    if (!o.in_play_ || !b.awoken_ || b.destroyed_) return;
    // Compares the state that should hold with the one last delivered, so a repeated call without
    // a change does nothing.
    bool should = b.enabled_ && o.active_in_hierarchy_;
    if (should && !b.enable_delivered_) {
        // Set before the hook, so a change made from inside it already counts on_enable as
        // delivered.
        b.enable_delivered_ = true;
        b.on_enable();
        queue_start(b);
    } else if (!should && b.enable_delivered_) {
        b.enable_delivered_ = false;
        b.on_disable();
    }
}

void World::queue_start(Behaviour& b) {
    if (b.started_ || b.start_pending_) return;
    b.start_pending_ = true;
    pending_starts_.emplace_back(&b.game_object(), &b);
}

void World::flush_destroyed() {
    // Hooks may destroy more while this runs, so it repeats until both lists stay empty.
    while (!marked_objects_.empty() || !marked_behaviours_.empty()) {
        auto behaviours = std::move(marked_behaviours_);
        marked_behaviours_.clear();
        for (auto& [owner, b] : behaviours) {
            if (!owner.get() || b->destroyed_) continue;
            if (b->enable_delivered_) {
                b->enable_delivered_ = false;
                b->on_disable();
            }
            if (b->awoken_) b->on_destroy();
            b->destroyed_ = true;
            // destroy already ended the waits once; this takes those added since, including by the
            // two hooks above.
            scheduler_.cancel_all(*b);
        }
        auto objects = std::move(marked_objects_);
        marked_objects_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroy_now(*o);
    }
}

void World::destroy_now(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* c : tree[i]->children_) tree.push_back(c);
    // The whole tree leaves play first, then on_destroy goes out, and only then is memory freed,
    // so a hook can still reach the rest of the tree.
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        if (o->active_in_hierarchy_) {
            // Cleared before the hooks, since Rigidbody2D::on_disable reads this state and leaves
            // the body alone when the whole object goes.
            o->active_in_hierarchy_ = false;
            object_became_inactive(*o);
        }
    }
    for (GameObject* o : tree)
        for (auto& b : o->behaviours_) {
            if (b->awoken_ && !b->destroyed_) b->on_destroy();
            b->destroyed_ = true;
            scheduler_.cancel_all(*b);
        }
    if (GameObject* p = root.parent_) std::erase(p->children_, &root);
    // Back to front frees children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) free_object(**it);
}

void World::free_object(GameObject& o) {
    physics_.remove_object(o);
    ObjectId id = o.id();
    index_.removed(o.creation_order_);
    std::erase(order_, &o);
    Slot& slot = slots_[id.index];
    // From here on, older handles to this slot give null. A wrap-around skips generation 0.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    free_slots_.push_back(id.index);
    slot.object.reset();
}

// --- Scenes

void World::register_scene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
}

void World::load_scene(int index) {
    // A later request in the same step replaces an earlier one.
    requested_scene_ = index;
}

void World::apply_scene_change() {
    if (!requested_scene_) return;
    int index = *requested_scene_;
    // Reset before loading, so a scene asked for by the hooks or the builder is kept for the next
    // step.
    requested_scene_.reset();
    load_scene_now(index);
}

void World::unload_scene() {
    // Roots are enough, as destroy marks the tree below each.
    for (GameObject* o : std::vector<GameObject*>(order_))
        if (!o->parent_ && !o->destroyed_) destroy(*o);
    // Flushed at once, so the old objects are gone before the new scene is built.
    flush_destroyed();
    scheduler_.clear();
    pending_starts_.clear();
    hovered_ = pressed_ = nullptr;
}

void World::load_scene_now(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        log_.error("There is no scene " + std::to_string(index));
        return;
    }
    if (scene_loading_) scene_loading_(index);
    // Reached only for a known index; an unknown one leaves the current scene running.
    unload_scene();
    active_scene_ = index;
    // Run as one build, so no object wakes before the builder is done, and active_scene_ already
    // names the new scene by then.
    build([&] { it->second(*this); });
}

void World::set_screen_size(int width, int height) {
    screen_width_ = std::max(width, 0);
    screen_height_ = std::max(height, 0);
}

}  // namespace engine

namespace engine {

GameObject* ObjectHandle::get() const {
    // A handle without a world is empty; one to a freed object gives null through the generation
    // check in find.
    return world_ ? world_->find(id_) : nullptr;
}

}  // namespace engine
