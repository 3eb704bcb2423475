/*
 * Plays clip values onto objects and puts the earlier values back. bind() must come first: it
 * gathers the tracks of all states into one table of distinct properties and gives each state
 * lists of indexes into it. apply() walks a clip's tracks next to those lists, finds each target
 * object, samples the keys and writes the result. enter_state() and restore_rest() go over the
 * same table and write back the rest values, which are captured when a target is first found.
 * Writes can run game code that calls bind() again, so the loops check indexes against the current
 * sizes at each step.
 */
#include "platform/anim/AnimatedProperties.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// The object at `path` ("a/b") below `root`; "" is `root` itself.
GameObject* find_path(GameObject& root, std::string_view path) {
    // Takes one name per turn: "Body/Arm" gives "Body" and leaves "Arm", then gives "Arm" and
    // leaves nothing. Empty names are skipped, so "Body//Arm" finds the same object. Destroyed
    // children are passed over so that a replacement with the same name can be found.
    GameObject* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        GameObject* next = nullptr;
        for (GameObject* c : at->children())
            if (!c->destroyed() && c->name() == name) {
                next = c;
                break;
            }
        at = next;
    }
    return at;
}

Vec3 as_vec3(Vec2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

void AnimatedProperties::clear() {
    properties_.clear();
    states_.clear();
}

void AnimatedProperties::bind(const AnimatorController& controller) {
    // Captured rest values are dropped here too. After a rebind, whatever an object shows when it
    // is next found counts as its rest value, including a value an earlier clip left there.
    clear();
    states_.resize(controller.state_count());
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (const AnimatorState* s = controller.state(static_cast<int>(i))) collect(*s->clip, states_[i]);
    // This needs a second pass because collect() keeps adding properties. If state 0 drives
    // properties 0 and 1 and state 1 adds property 2, both flag lists must have length 3, and
    // state 0 ends with true, true, false.
    for (auto& st : states_) {
        st.drives.resize(properties_.size(), false);
        for (auto* list : {&st.sprites, &st.offsets, &st.scales, &st.tints, &st.actives, &st.floats, &st.colors})
            for (std::size_t p : *list) st.drives[p] = true;
    }
}

std::size_t AnimatedProperties::property_for(Kind kind, const std::string& target, const std::string& name) {
    // Kind, target and name together are the key, so clips that drive the same thing share one
    // entry and one rest value. The result is an index because push_back() may move the entries
    // and leave pointers dangling.
    for (std::size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].kind == kind && properties_[i].target == target && properties_[i].name == name) return i;
    Property p;
    p.kind = kind;
    p.target = target;
    p.name = name;
    properties_.push_back(std::move(p));
    return properties_.size() - 1;
}

void AnimatedProperties::collect(const AnimationClip& clip, StateTracks& st) {
    // Each track adds exactly one index, in clip order. apply() relies on this: track i of a clip
    // belongs to entry i of the matching list, so it must be given the same clip that was
    // collected for the state.
    for (const auto& t : clip.sprite_tracks()) st.sprites.push_back(property_for(Kind::Sprite, t.target, {}));
    for (const auto& t : clip.offset_tracks()) st.offsets.push_back(property_for(Kind::Offset, t.target, {}));
    for (const auto& t : clip.scale_tracks()) st.scales.push_back(property_for(Kind::Scale, t.target, {}));
    for (const auto& t : clip.tint_tracks())
        st.tints.push_back(property_for(t.alpha_only ? Kind::Alpha : Kind::Tint, t.target, {}));
    for (const auto& t : clip.active_tracks()) st.actives.push_back(property_for(Kind::Active, t.target, {}));
    for (const auto& t : clip.float_tracks()) {
        const std::size_t i = property_for(Kind::Float, t.target, t.property);
        // The first track that has a getter supplies both functions, even if an earlier clip drove
        // the property without one. The setter is stored only along with a getter, so a Float
        // property that has a rest value also has a setter.
        if (t.get && !properties_[i].get_float) {
            properties_[i].get_float = t.get;
            properties_[i].set_float = t.set;
        }
        st.floats.push_back(i);
    }
    for (const auto& t : clip.color_tracks()) {
        const std::size_t i = property_for(Kind::Color, t.target, t.property);
        if (t.get && !properties_[i].get_color) {
            properties_[i].get_color = t.get;
            properties_[i].set_color = t.set;
        }
        st.colors.push_back(i);
    }
}

GameObject* AnimatedProperties::resolve(GameObject& root, Property& p, Log& log) {
    // A target once found is kept while it lives, even if it is renamed or moved to another
    // parent; the path is searched again only after it is gone.
    if (GameObject* o = p.object.get(); o && !o->destroyed()) return o;
    GameObject* o = find_path(root, p.target);
    if (!o) {
        // Runs at every step while the target is absent, so the flag limits it to one message
        // until the object turns up.
        if (!p.warned) log.warning("Animator on '" + root.name() + "': no object at '" + p.target + "'");
        p.warned = true;
        return nullptr;
    }
    // A new object at the path (the old one was destroyed) has rest values of its own.
    p.object = o;
    p.renderer = nullptr;
    p.has_rest = false;
    p.warned = false;
    capture_rest(*o, p);
    return o;
}

SpriteRenderer* AnimatedProperties::renderer_of(GameObject& o, Property& p, Log& log) {
    // The cached renderer counts only if it still sits on this object; otherwise it is looked up
    // again.
    if (SpriteRenderer* r = p.renderer.get(); r && &r->game_object() == &o) return r;
    SpriteRenderer* r = o.get<SpriteRenderer>();
    p.renderer = r;
    if (!r && !p.warned) log.warning("Animator: no sprite renderer on '" + o.name() + "'");
    p.warned = !r;
    return r;
}

void AnimatedProperties::capture_rest(GameObject& o, Property& p) {
    switch (p.kind) {
        case Kind::Sprite:
        case Kind::Tint:
        case Kind::Alpha:
            // Without a renderer has_rest stays false, and the callers try again later. When there
            // is one, this must run before the first write, or the clip's own value would be taken
            // for the rest value.
            if (SpriteRenderer* r = o.get<SpriteRenderer>()) {
                p.renderer = r;
                p.rest_sprite = r->sprite;
                p.rest_color = r->color;
                p.has_rest = true;
            }
            break;
        case Kind::Offset:
            // The present position is taken as free of any offset, so `applied` starts at zero.
            p.base = p.written = o.local_position();
            p.applied = {};
            p.has_rest = true;
            break;
        case Kind::Scale:
            p.rest_scale = o.local_scale();
            p.has_rest = true;
            break;
        case Kind::Active:
            p.rest_active = o.active_self();
            p.has_rest = true;
            break;
        case Kind::Float:
            if (p.get_float) {
                p.rest_float = p.get_float(o);
                p.has_rest = true;
            }
            break;
        case Kind::Color:
            if (p.get_color) {
                p.rest_color = p.get_color(o);
                p.has_rest = true;
            }
            break;
    }
}

// With the object at (10, 0, 0), an offset of (0, 2) writes (10, 2, 0). If game code then moves it
// to (15, 2, 0), the position differs from `written`, so the base becomes (15, 0, 0) and a next
// offset of (0, 3) gives (15, 3, 0). Without the comparison that move would be lost at the next
// write.
void AnimatedProperties::write_offset(GameObject& o, Property& p, Vec2 offset) {
    // Someone else moved the object since our last write: keep their move.
    if (!(o.local_position() == p.written)) p.base = o.local_position() - as_vec3(p.applied);
    p.written = p.base + as_vec3(offset);
    p.applied = offset;
    o.set_local_position(p.written);
}

void AnimatedProperties::apply(GameObject& root, int state, const AnimationClip& clip, float time, Log& log) {
    // States outside the bound range are ignored, which covers a negative state and the time
    // before bind().
    if (state < 0 || static_cast<std::size_t>(state) >= states_.size()) return;
    const auto s = static_cast<std::size_t>(state);
    // Looked up afresh at every step: a property write can run game code
    // (an object becoming active) that rebinds this animator.
    auto property = [&](const std::vector<std::size_t> StateTracks::*list, std::size_t i) -> Property* {
        if (s >= states_.size() || i >= (states_[s].*list).size()) return nullptr;
        const std::size_t index = (states_[s].*list)[i];
        return index < properties_.size() ? &properties_[index] : nullptr;
    };
    auto target = [&](Property* p) -> GameObject* { return p ? resolve(root, *p, log) : nullptr; };

    const auto& sprites = clip.sprite_tracks();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Property* p = property(&StateTracks::sprites, i);
        GameObject* o = target(p);
        const Sprite* v = sample_step(sprites[i].keys, time);
        if (!o || !v) continue;
        SpriteRenderer* r = renderer_of(*o, *p, log);
        if (!r) continue;
        // The object may have been found before it had a renderer, so this is the last chance to
        // save its values ahead of the first write.
        if (!p->has_rest) capture_rest(*o, *p);
        r->sprite = *v;
    }
    const auto& offsets = clip.offset_tracks();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        Property* p = property(&StateTracks::offsets, i);
        if (GameObject* o = target(p); o && !offsets[i].keys.empty())
            write_offset(*o, *p, sample_linear(offsets[i].keys, time));
    }
    const auto& scales = clip.scale_tracks();
    for (std::size_t i = 0; i < scales.size(); ++i) {
        Property* p = property(&StateTracks::scales, i);
        if (GameObject* o = target(p); o && !scales[i].keys.empty())
            o->set_local_scale(p->rest_scale * sample_linear(scales[i].keys, time));
    }
    const auto& tints = clip.tint_tracks();
    for (std::size_t i = 0; i < tints.size(); ++i) {
        Property* p = property(&StateTracks::tints, i);
        GameObject* o = target(p);
        if (!o || tints[i].keys.empty()) continue;
        SpriteRenderer* r = renderer_of(*o, *p, log);
        if (!r) continue;
        if (!p->has_rest) capture_rest(*o, *p);
        const Color c = sample_linear(tints[i].keys, time);
        // Red, green and blue stay as game code last set them.
        if (tints[i].alpha_only)
            r->color.a = c.a;
        else
            r->color = c;
    }
    const auto& floats = clip.float_tracks();
    for (std::size_t i = 0; i < floats.size(); ++i)
        if (GameObject* o = target(property(&StateTracks::floats, i)); o && !floats[i].keys.empty())
            floats[i].set(*o, sample_linear(floats[i].keys, time));
    const auto& colors = clip.color_tracks();
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (GameObject* o = target(property(&StateTracks::colors, i)); o && !colors[i].keys.empty())
            colors[i].set(*o, sample_linear(colors[i].keys, time));
    // Last, as switching objects on and off runs their lifecycle steps.
    const auto& actives = clip.active_tracks();
    for (std::size_t i = 0; i < actives.size(); ++i) {
        GameObject* o = target(property(&StateTracks::actives, i));
        if (const bool* v = sample_step(actives[i].keys, time); o && v) o->set_active(*v);
    }
}

void AnimatedProperties::write_rest(GameObject& root, Property& p, Log& log) {
    // If the target is found for the first time here, resolve() captures its present values and
    // the write below only repeats them, so a property no clip has touched yet does not change.
    GameObject* o = resolve(root, p, log);
    if (!o) return;
    if (!p.has_rest) capture_rest(*o, p);
    if (!p.has_rest) return;  // no renderer yet, or a property without a getter
    switch (p.kind) {
        case Kind::Sprite:
            if (SpriteRenderer* r = renderer_of(*o, p, log)) r->sprite = p.rest_sprite;
            break;
        case Kind::Tint:
            if (SpriteRenderer* r = renderer_of(*o, p, log)) r->color = p.rest_color;
            break;
        case Kind::Alpha:
            // Only the alpha goes back, so a colour that game code chose in the meantime survives.
            if (SpriteRenderer* r = renderer_of(*o, p, log)) r->color.a = p.rest_color.a;
            break;
        case Kind::Offset:
            // A zero offset takes out what was applied and keeps any move made by other code;
            // writing back a saved position would undo that move.
            write_offset(*o, p, {});
            break;
        case Kind::Scale:
            o->set_local_scale(p.rest_scale);
            break;
        case Kind::Active:
            o->set_active(p.rest_active);
            break;
        case Kind::Float:
            p.set_float(*o, p.rest_float);
            break;
        case Kind::Color:
            p.set_color(*o, p.rest_color);
            break;
    }
}

void AnimatedProperties::enter_state(GameObject& root, int state, Log& log) {
    if (state < 0 || static_cast<std::size_t>(state) >= states_.size()) return;
    const auto s = static_cast<std::size_t>(state);
    // Properties the new state does drive are left as they are until apply() writes them. Pass 0
    // takes everything but the active flags and pass 1 takes the flags alone. The sizes are tested
    // on every turn because a write may rebind the table.
    for (int pass = 0; pass < 2; ++pass)  // flags last: they run lifecycle steps
        for (std::size_t i = 0; s < states_.size() && i < properties_.size(); ++i)
            if ((properties_[i].kind == Kind::Active) == (pass == 1) && i < states_[s].drives.size() &&
                !states_[s].drives[i])
                write_rest(root, properties_[i], log);
}

void AnimatedProperties::restore_rest(GameObject& root, Log& log) {
    // Unlike enter_state(), this skips nothing. The rest values stay stored afterwards, so later
    // resets return to the same ones.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < properties_.size(); ++i)
            if ((properties_[i].kind == Kind::Active) == (pass == 1)) write_rest(root, properties_[i], log);
}

}  // namespace engine
