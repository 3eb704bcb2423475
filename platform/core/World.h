#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BehaviourIndex.h"
#include "platform/core/CameraView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PhysicsBridge.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Insets.h"

namespace engine {

// Builds scene `index` into the world: makes its objects and wires them.
using SceneBuilder = std::function<void(World&)>;

// Everything a running game has: the objects in play, time, routines,
// physics, input, the random source, the log and the outliving services.
// One call to frame() runs one shown frame: as many fixed steps of the
// simulation as the real time since the last one holds, then one drawing.
class World {
public:
    explicit World(std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- The frame.
    // One shown frame that took `real_seconds`: the simulation advances in
    // steps of Time::fixed_delta (updates, physics, routines and delayed
    // calls alike), at most max_catch_up_steps of them however long the
    // frame was, and the picture is drawn once, after the last step (or on
    // its own when the frame held no step). `before_step` runs before each
    // step (a replay hands its input in there) and may end the frame there
    // by returning false; `after_step` runs after each. Returns the number
    // of steps run.
    int frame(double real_seconds, const std::function<bool()>& before_step = {},
              const std::function<void()>& after_step = {});
    // One step of the simulation that lasts `seconds`, drawn at its end. The
    // game steps only by Time::fixed_delta (frame() does that); tests may
    // step by other lengths.
    void tick(double seconds) { step(seconds, true); }
    // The most steps one frame catches up: as many as the longest frame the
    // clock counts (Time::max_frame). A longer stall is lost time, the same
    // for every part of the game.
    static constexpr int max_catch_up_steps = static_cast<int>(Time::max_frame / Time::fixed_delta + 0.5);
    // A frame this much short of a whole step still takes one, so a screen a
    // little faster than 60 Hz does not drop a step now and then.
    static constexpr double step_tolerance = 0.002;
    // Runs `call` once at the end of this frame, after the objects destroyed
    // in it have left and before a scene change; asked for outside a frame,
    // at the end of the next one. Work that many steps of a frame may ask
    // for (writing a file) is done there once.
    void at_frame_end(std::function<void()> call) { frame_end_calls_.push_back(std::move(call)); }
    // The most physics steps one step of the simulation runs (only a step
    // longer than fixed_delta, or a time scale above 1, needs more than one).
    static constexpr int physics_catch_up_steps = max_catch_up_steps;
    // Real seconds until the next delayed call or routine comes due, at the
    // current time scale; nothing when none is waiting.
    std::optional<double> seconds_until_next_due() const {
        return scheduler_.seconds_until_next_due(time_.time(), time_.unscaled_time(), time_.time_scale());
    }
    // Real seconds until the soonest change that a behaviour in play says is
    // coming to the picture (see Behaviour::seconds_until_next_change);
    // nothing when none says one is.
    std::optional<double> seconds_until_next_change() const;

    // --- Objects.
    // A new empty object (under `parent` when given), in play at once unless
    // made while a scene or template is being built.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& recipe, Vec3 world_position, GameObject* parent = nullptr);
    // Marks for destruction at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Behaviour& behaviour);
    GameObject* find(ObjectId id) const;

    // Scene search, in creation order. Inactive objects only when asked.
    template <class T>
    T* find_first(bool include_inactive = false) const {
        for (const BehaviourIndex::Entry& e : indexed<T>())
            if (in_search(e, include_inactive)) return static_cast<T*>(e.as_type);
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_all(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const BehaviourIndex::Entry& e : indexed<T>())
            if (in_search(e, include_inactive)) out.push_back(static_cast<T*>(e.as_type));
        return out;
    }
    GameObject* find_by_name(std::string_view name, bool include_inactive = false) const;
    std::size_t object_count() const { return order_.size(); }

    // Runs `build` with lifecycle steps held back; when the outermost build
    // ends, every new active object gets its creation step and became-active
    // step (in creation order), and its start-up step waits for the next
    // frame.
    void build(const std::function<void()>& build);

    // --- Scenes.
    void register_scene(int index, SceneBuilder builder);
    // Asks for scene `index`; the change happens at the end of the frame.
    void load_scene(int index);
    // Changes scene right now (for start-up and tests, outside a frame).
    void load_scene_now(int index);
    int active_scene() const { return active_scene_; }
    // Called with a scene's index just before it is built (the old one
    // still here), e.g. to note the state a journal of the visit starts at.
    void on_scene_loading(std::function<void(int)> call) { scene_loading_ = std::move(call); }
    // Objects are being made (a scene, a template) and put in play: their
    // behaviours wake and are enabled, their start-up comes next frame.
    bool building_objects() const { return build_depth_ > 0 || finishing_build_; }

    // Ends the scene with every behaviour's last steps (became-inactive,
    // destroy). Call it while the services still exist; the destructor
    // calls it too.
    void shutdown() { unload_scene(); }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // --- Parts of the world.
    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    PhysicsBridge& physics() { return physics_; }
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    // Shorthand for a behaviour's delayed calls.
    TimerId after(Behaviour& owner, double seconds, std::function<void()> call, TimeClock clock = TimeClock::Scaled,
                  CallKind kind = CallKind::Delayed);

    // Runs `call`, a step of a behaviour on `object`; an exception it throws
    // stops here, at the frame's boundary, as a programmer error naming the
    // step and the object, and the frame goes on.
    template <class F>
    void guarded(const char* step, const GameObject* object, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            step_threw(step, object, e.what());
        } catch (...) {
            step_threw(step, object, "an exception of no standard type");
        }
    }

    // --- Screen and drawing.
    void set_screen_size(int width, int height);
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    // The screen's safe area (a notch, rounded corners): the screen layers
    // keep their buttons and texts inside it.
    void set_safe_insets(const Insets& insets) { safe_insets_ = insets; }
    const Insets& safe_insets() const { return safe_insets_; }
    void set_main_camera(CameraView* camera) { main_camera_ = camera; }
    CameraView* main_camera() const { return main_camera_; }
    void set_renderer(FrameRenderer* renderer) { renderer_ = renderer; }

private:
    friend class GameObject;
    friend class Behaviour;

    // Frame steps.
    void step(double seconds, bool draw);
    void run_pending_starts();
    void step_physics();
    void read_input();
    void run_pass(void (Behaviour::*hook)(), const char* step);
    void flush_destroyed();
    void run_frame_end_calls();
    void run_due_calls();
    void apply_scene_change();

    void step_threw(const char* step, const GameObject* object, const char* what);

    // Searches by type.
    template <class T>
    const std::vector<BehaviourIndex::Entry>& indexed() const {
        return index_.of<T>([this](auto&& consider) {
            for (GameObject* o : order_)
                for (std::size_t i = 0; i < o->behaviours_.size(); ++i)
                    consider(o->creation_order_, i, *o->behaviours_[i]);
        });
    }
    static bool in_search(const BehaviourIndex::Entry& e, bool include_inactive) {
        const GameObject& o = *e.behaviour->object_;
        return !o.destroyed_ && (include_inactive || o.active_in_hierarchy_) && !e.behaviour->destroyed_;
    }

    // Lifecycle plumbing.
    void hierarchy_changed(GameObject& root);
    void object_became_active(GameObject& object);
    void object_became_inactive(GameObject& object);
    void behaviour_attached(Behaviour& behaviour);
    void behaviour_enabled_changed(Behaviour& behaviour);
    void queue_start(Behaviour& behaviour);
    void finish_build();
    void destroy_now(GameObject& object);
    void free_object(GameObject& object);
    void unload_scene();
    void dispatch_pointer();

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<GameObject*> order_;  // objects in creation order
    std::uint64_t objects_made_ = 0;
    mutable BehaviourIndex index_;  // kept as behaviours come and go; a type's list is made on its first search
    std::vector<std::pair<ObjectHandle, Behaviour*>> pending_starts_;
    std::vector<ObjectHandle> marked_objects_;
    std::vector<std::pair<ObjectHandle, Behaviour*>> marked_behaviours_;
    int build_depth_ = 0;
    bool finishing_build_ = false;
    std::vector<ObjectHandle> built_;

    std::vector<std::function<void()>> frame_end_calls_;

    std::map<int, SceneBuilder> scenes_;
    int active_scene_ = -1;
    std::optional<int> requested_scene_;
    std::function<void(int)> scene_loading_;
    bool quit_requested_ = false;

    Log log_;
    Time time_;
    Scheduler scheduler_;
    Input input_;
    Random random_;
    PhysicsBridge physics_;
    double physics_accumulator_ = 0;
    double frame_accumulator_ = 0;  // real time not yet stepped
    Services services_;

    int screen_width_ = 0, screen_height_ = 0;
    Insets safe_insets_;
    CameraView* main_camera_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    ObjectHandle hovered_, pressed_;
};

}  // namespace engine
