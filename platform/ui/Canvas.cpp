/*
 * Lays out, draws and hit-tests the tree of UI elements below one object and turns the frame's
 * touches into presses on controls. Drawing, hit-testing and the list of drawn graphics share one
 * top-down walk that gives the visitor an element's space and the combined effect of the groups
 * above it, so touches land where things are drawn. Presses and taken touch ids carry over from
 * frame to frame: an update first drops those whose touch is gone, then begins, moves or ends
 * presses. Static versions of the touch queries ask the same over a world's canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/Draw.h"
#include "platform/render/Camera.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/SafeFrame.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

// Calls `each` with every live behaviour of type T on `o`, in order,
// without collecting them first (this runs for every element every frame).
template <class T, class Each>
void for_each_behaviour(const GameObject& o, Each each) {
    o.for_each<T>(each);
}

// Whether touches stop at this object: an enabled graphic that is a
// raycast target, or an enabled control.
bool takes_touches(const GameObject& o) {
    bool takes = false;
    for_each_behaviour<UiGraphic>(o, [&](const UiGraphic& g) { takes = takes || (g.enabled() && g.raycast_target); });
    // An enabled control counts even while it refuses input, so a greyed-out button still keeps
    // the touch from what lies under it.
    for_each_behaviour<Selectable>(o, [&](const Selectable& s) { takes = takes || s.enabled(); });
    return takes;
}

// Folds the enabled groups on `o` into `groups`. Both flags can only go from true to false and
// alphas multiply, so the order of calls does not matter: 0.5 above 0.5 gives 0.25. It is a
// template because Canvas::Groups is private and cannot be named here.
template <class Groups>
void add_groups(const GameObject& o, Groups& groups) {
    for_each_behaviour<InteractionGroup>(o, [&](const InteractionGroup& g) {
        if (!g.enabled()) return;
        groups.interactable = groups.interactable && g.interactable;
        groups.blocks_input = groups.blocks_input && g.blocks_input;
        // Clamped so that the product stays within 0 to 1: an alpha of 1.5 counts as 1 and -0.2 as
        // 0.
        groups.alpha *= g.alpha > 0 ? std::min(g.alpha, 1.0f) : 0.0f;  // NaN counts as 0
    });
}

}  // namespace

// --- Walking the elements

const Camera* Canvas::camera() const {
    // Null when there is no main camera or it is not a Camera, so callers must check the result.
    return dynamic_cast<const Camera*>(world().main_camera());
}

IntRect Canvas::frame_rect() const {
    if (const Camera* c = camera()) return {0, 0, c->render_width(), c->render_height()};
    return last_frame_;
}

// The scale is a whole division: a viewport 1080 pixels wide showing a frame of 270 gives 4. The
// width test above it prevents a division by zero, and safe_frame raises a scale of 0 to 1.
IntRect Canvas::layout_rect() const {
    const IntRect frame = frame_rect();
    const Camera* c = camera();
    if (!c || frame.width <= 0) return frame;
    const IntRect viewport = c->pixel_rect();
    return safe_frame(frame.width, frame.height, viewport, viewport.width / frame.width, world().screen_width(),
                      world().screen_height(), world().safe_insets());
}

// Groups on the canvas's own object and on its parents count too, so a panel that holds a nested
// canvas still fades or blocks it. Only the object's activity is tested here, not whether the
// canvas is enabled; callers to whom that matters test it first.
void Canvas::walk(const Visit& visit) const {
    const GameObject& root = game_object();
    if (!root.active_in_hierarchy() || root.destroyed()) return;
    Groups groups;
    for (const GameObject* o = &root; o; o = o->parent()) add_groups(*o, groups);
    const UiSpace space = UiSpace::area(layout_rect());
    visit(game_object(), space, groups);
    walk_below(game_object(), space, groups, visit);
}

// Visits a child before its own children, which gives the drawing order. Each child starts from a
// copy of its parent's groups, so a group on one sibling does not affect the next; skipping a
// child skips all below it.
void Canvas::walk_below(GameObject& object, const UiSpace& space, const Groups& groups, const Visit& visit) const {
    for (GameObject* c : object.children()) {
        if (!c->active_in_hierarchy() || c->destroyed() || c->get<Canvas>()) continue;  // a canvas below draws itself
        const UiSpace child_space = space.child(layout_of(*c), c->local_scale());
        Groups child_groups = groups;
        add_groups(*c, child_groups);
        visit(*c, child_space, child_groups);
        walk_below(*c, child_space, child_groups, visit);
    }
}

// --- Drawing

void Canvas::draw_screen(Image& target) {
    // Set before the walk, whose layout falls back on this size when there is no camera.
    last_frame_ = {0, 0, target.width(), target.height()};
    walk([&](GameObject& o, const UiSpace& space, const Groups& groups) {
        // Runs before this object's graphics are drawn, so that a tint on them shows in the same
        // frame.
        for_each_behaviour<Selectable>(o, [](Selectable& s) { s.refresh_visuals(); });
        const UiDrawArgs args{space.pixel_rect(), space.scale, groups.alpha, &font_};
        for_each_behaviour<UiGraphic>(o, [&](const UiGraphic& g) {
            if (g.enabled()) g.draw_ui(target, args);
        });
        // The frame goes over this object's graphics but under its children, which are visited
        // later.
        for_each_behaviour<Selectable>(o, [&](const Selectable& s) {
            if (s.focus_shown && s.accepts_input()) draw_focus_frame(target, space.pixel_rect());
        });
    });
}

// Climbs from `object` to the canvas, then replays that path downwards to build the space and
// groups the walk would have reached. Objects on the way add only their placement and groups, not
// their graphics, and their being inactive is ignored. If the climb ends without meeting this
// canvas, the image is empty.
Image Canvas::draw_as_shown(const GameObject& object) const {
    std::vector<const GameObject*> path;  // from `object` up to the canvas, the canvas left out
    const GameObject* o = &object;
    for (; o && o != &game_object(); o = o->parent()) path.push_back(o);
    const IntRect frame = frame_rect();
    if (!o || frame.width <= 0 || frame.height <= 0) return {};
    Groups groups;
    for (const GameObject* up = &game_object(); up; up = up->parent()) add_groups(*up, groups);
    UiSpace space = UiSpace::area(layout_rect());
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        space = space.child(layout_of(**it), (*it)->local_scale());
        add_groups(**it, groups);
    }
    Image look(frame.width, frame.height);
    draw_switched_on(look, object, space, groups);
    return look;
}

// Below an inactive object nothing is active in the hierarchy: what would
// be drawn is what is switched on itself.
void Canvas::draw_switched_on(Image& target, const GameObject& object, const UiSpace& space,
                              const Groups& groups) const {
    const UiDrawArgs args{space.pixel_rect(), space.scale, groups.alpha, &font_};
    for_each_behaviour<UiGraphic>(object, [&](const UiGraphic& g) {
        if (g.enabled()) g.draw_ui(target, args);
    });
    for (const GameObject* c : object.children()) {
        if (!c->active_self() || c->destroyed() || c->get<Canvas>()) continue;
        Groups child_groups = groups;
        add_groups(*c, child_groups);
        draw_switched_on(target, *c, space.child(layout_of(*c), c->local_scale()), child_groups);
    }
}

// A frame of one art pixel just outside the control, white with a dark
// edge so it shows on gold buttons and dark panels alike.
void Canvas::draw_focus_frame(Image& target, IntRect r) {
    auto outline = [&](IntRect b, Color colour) {
        fill_rect(target, {b.x, b.y, b.width, 1}, colour);
        fill_rect(target, {b.x, b.y + b.height - 1, b.width, 1}, colour);
        fill_rect(target, {b.x, b.y, 1, b.height}, colour);
        fill_rect(target, {b.x + b.width - 1, b.y, 1, b.height}, colour);
    };
    // For a control at 10, 10 of size 20 x 8, the dark outline is the box 8, 8, 24 x 12 and the
    // white one 9, 9, 22 x 10, so white lies against the control and dark around it.
    outline({r.x - 2, r.y - 2, r.width + 4, r.height + 4}, Color{0.1f, 0.08f, 0.15f, 1});
    outline({r.x - 1, r.y - 1, r.width + 2, r.height + 2}, Color::white());
}

// Uses the same walk and arguments as draw_screen. Graphics with an empty box are left out, but
// ones faded to alpha 0 are listed.
std::vector<Canvas::DrawnGraphic> Canvas::drawn_graphics() const {
    std::vector<DrawnGraphic> drawn;
    walk([&](GameObject& o, const UiSpace& space, const Groups& groups) {
        const UiDrawArgs args{space.pixel_rect(), space.scale, groups.alpha, &font_};
        for_each_behaviour<UiGraphic>(o, [&](const UiGraphic& g) {
            if (!g.enabled()) return;
            const IntRect r = g.drawn_rect(args);
            if (r.width > 0 && r.height > 0) drawn.push_back({&o, &g, r, groups.alpha});
        });
    });
    return drawn;
}

// --- Touches

void Canvas::update() {
    route_touches();
}

// The presses are moved out first, so the loop runs over a list that nothing set off by a cancel
// can change. A control that no longer exists is skipped.
void Canvas::on_disable() {
    auto presses = std::move(presses_);
    presses_.clear();
    taken_.clear();
    for (auto& p : presses)
        if (Selectable* s = p.control.get()) s->press_cancelled();
}

// The walk has no early exit, so a later element replaces an earlier hit. Alpha plays no part: an
// element faded to 0 still stops touches unless its groups let them through.
GameObject* Canvas::top_hit(Vec2 art) const {
    GameObject* hit = nullptr;  // the last one drawn wins
    walk([&](GameObject& o, const UiSpace& space, const Groups& groups) {
        if (groups.blocks_input && contains(space.pixel_rect(), art) && takes_touches(o)) hit = &o;
    });
    return hit;
}

Selectable* Canvas::control_for(GameObject* hit) const {
    // The nearest enabled control on the element or above it, up to this canvas.
    for (GameObject* o = hit; o; o = o->parent()) {
        for (Selectable* s : o->get_all<Selectable>())
            if (s->enabled()) return s;
        // Tested after the canvas's own object has been searched, so a control there counts but
        // one above a nested canvas does not.
        if (o == &game_object()) break;
    }
    return nullptr;
}

// The sort is stable, so canvases of equal order keep the order they were found in: orders 0, 5, 0
// become the two zeros as found, then 5.
std::vector<Canvas*> Canvas::in_drawing_order(const World& world) {
    auto canvases = world.find_all<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->layer_order < b->layer_order; });
    return canvases;
}

// Searches from the top canvas down and stops at the first one with a hit, even if that gives no
// usable control; a disabled button on top thus hides one on a canvas below.
Selectable* Canvas::control_at(World& world, Vec2 screen) {
    const std::vector<Canvas*> canvases = in_drawing_order(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        const Camera* cam = canvas->camera();
        if (!canvas->is_active_and_enabled() || !cam) continue;
        if (GameObject* hit = canvas->top_hit(cam->screen_to_art(screen))) {
            Selectable* control = canvas->control_for(hit);
            return control && control->accepts_input() ? control : nullptr;
        }
    }
    return nullptr;
}

// One art position serves all the canvases because they share the world's main camera.
bool Canvas::covered_by_later_canvas(Vec2 art) const {
    const std::vector<Canvas*> canvases = in_drawing_order(world());
    auto self = std::find(canvases.begin(), canvases.end(), this);
    if (self == canvases.end()) return false;
    return std::any_of(self + 1, canvases.end(), [&](const Canvas* c) { return c->enabled() && c->top_hit(art); });
}

// Works on its own copy of the touches, since controls run their code during the loop. An ended
// touch loses its press at once but stays in `taken_` until it is gone from the input, so a query
// in the frame of its release still finds it taken.
void Canvas::route_touches() {
    const std::vector<Touch> touches = world().input().touches();
    auto present = [&](int id) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == id; });
    };
    // Touches that ended last frame are gone.
    std::erase_if(taken_, [&](int id) { return !present(id); });
    // Goes backwards so that erasing an entry does not shift those still to be checked. The
    // reference is copied out and the entry erased before the control is told.
    for (std::size_t i = presses_.size(); i-- > 0;) {
        if (present(presses_[i].touch_id)) continue;
        Ref<Selectable> gone = presses_[i].control;
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Selectable* s = gone.get()) s->press_cancelled();
    }

    const Camera* cam = camera();
    if (!cam) return;
    for (const Touch& t : touches) {
        if (!is_active_and_enabled()) return;  // a click switched this UI off
        const Vec2 art = cam->screen_to_art(t.position);
        if (t.phase == TouchPhase::Began)
            touch_began(t.id, art);
        else
            touch_followed(t.id, art, t.phase == TouchPhase::Ended);
    }
}

// The touch is taken as soon as it hits an element, before any control is looked for, so one on a
// bare panel or a disabled button is kept from the game as well.
void Canvas::touch_began(int id, Vec2 art) {
    if (covered_by_later_canvas(art)) return;
    GameObject* hit = top_hit(art);
    if (!hit) return;
    taken_.push_back(id);
    Selectable* control = control_for(hit);
    if (!control || !control->accepts_input()) return;
    // Recorded before the control is told, so that if its code switches this canvas off,
    // on_disable finds the press and cancels it.
    presses_.push_back({id, control, control->press_epoch()});
    control->press_began(art);
}

// Touches without a press here are ignored. If a press began at epoch 3 and the control now
// reports 4, it is dropped without a call, even if the control is on again.
void Canvas::touch_followed(int id, Vec2 art, bool ended) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.touch_id == id; });
    if (it == presses_.end()) return;
    Ref<Selectable> ref = it->control;
    Selectable* control = ref.get();
    if (control && control->press_epoch() != it->epoch) control = nullptr;  // switched off since the press began
    if (ended || !control) presses_.erase(it);  // before the control's code runs, which may change the UI
    if (!control) return;
    // Compares controls, not elements, so sliding from a button's face to its label still counts
    // as over it.
    const bool over = !covered_by_later_canvas(art) && control_for(top_hit(art)) == control;
    if (ended)
        control->press_ended(art, over);
    else
        control->press_moved(art, over);
}

bool Canvas::touch_over_ui() const {
    const auto& touches = world().input().touches();
    return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return taken(t); });
}

// An id that is not among this frame's touches gives false, even if it is still remembered in
// `taken_`.
bool Canvas::touch_taken(int touch_id) const {
    const auto& touches = world().input().touches();
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == touch_id; });
    return it != touches.end() && taken(*it);
}

bool Canvas::taken(const Touch& touch) const {
    // A touch that begins this frame may be asked about before this canvas
    // has routed it, so look where it is; later, remember where it began.
    if (touch.phase == TouchPhase::Began) return is_over_ui(touch.position);
    return std::find(taken_.begin(), taken_.end(), touch.id) != taken_.end();
}

// False without a camera, as the screen position cannot then be turned into art pixels.
bool Canvas::is_over_ui(Vec2 screen) const {
    const Camera* cam = camera();
    return cam && is_active_and_enabled() && top_hit(cam->screen_to_art(screen));
}

// The first canvas to say yes settles it, so drawing order does not matter here, unlike in
// control_at.
bool Canvas::touch_over_ui(World& world) {
    for (Canvas* c : world.find_all<Canvas>())
        if (c->enabled() && c->touch_over_ui()) return true;
    return false;
}

bool Canvas::touch_taken(World& world, int touch_id) {
    for (Canvas* c : world.find_all<Canvas>())
        if (c->enabled() && c->touch_taken(touch_id)) return true;
    return false;
}

bool Canvas::is_over_ui(World& world, Vec2 screen) {
    for (Canvas* c : world.find_all<Canvas>())
        if (c->enabled() && c->is_over_ui(screen)) return true;
    return false;
}

}  // namespace engine
