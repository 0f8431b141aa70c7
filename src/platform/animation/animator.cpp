/*
 * Runs one state machine per layer over the data of an AnimatorController and writes the resulting
 * poses to the object's hierarchy. A frame goes from onUpdate through advance to advanceLayer,
 * which moves the clock, fires events, picks a transition and applies the pose. `bound_` remembers
 * which controller `layers_` and `values_` were built for; the setters, play and advance compare
 * it with the public `controller` field and rebuild first when they differ. Event handlers may
 * call back into this object in mid-frame, so `changes_` counts state changes and the event loop
 * stops once it has moved.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {

PLATFORM_REGISTER(Animator) {
    b.field("controller", &Animator::controller);
    b.field("speed", &Animator::speed);
    b.op("Play", &Animator::Play);
    b.op("SetTrigger", &Animator::SetTrigger);
}

// Accepts the full path or what follows its first dot: "Base.Move_1" answers to "Base.Move_1" and
// "Move_1", not to "Base".
bool AnimatorStateInfo::isName(std::string_view name) const {
    if (name == fullPathName) return true;
    const size_t dot = fullPathName.find('.');
    return dot != std::string::npos && std::string_view(fullPathName).substr(dot + 1) == name;
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    reset();
}

Animator::Value Animator::defaultValue(const AnimatorParameter& p) {
    Value v;
    v.b = p.defaultBool;
    v.i = p.defaultInt;
    v.f = p.defaultFloat;
    return v;
}

// A negative index, meaning an unknown parameter or no controller, reads as false, 0 and 0.0. The
// getters are const and cannot rebuild the lists, hence the fallback to defaults.
Animator::Value Animator::value(int index) const {
    if (index < 0) return Value{};
    const size_t i = static_cast<size_t>(index);
    // Before the first update the parameters still hold their authored defaults.
    if (bound_ != controller || i >= values_.size()) return defaultValue(controller->parameters[i]);
    return values_[i];
}

// Rebuilds both lists at the same indices the controller uses. Without a controller both stay
// empty and `changes_` does not move, which is why fireEvents also tests the size of `layers_`.
void Animator::reset() {
    bound_ = controller;
    layers_.clear();
    values_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) values_.push_back(defaultValue(p));
    layers_.resize(controller->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) enter(l, controller->layers[l].defaultState, 0.0f);
    ++changes_;
}

void Animator::onEnable() {
    // A re-enabled animator starts afresh, default states and parameter
    // defaults; the first start happens lazily so that values set before it stay.
    if (enabledBefore_) reset();
    enabledBefore_ = true;
}

void Animator::onUpdate() { advance(time().deltaTime); }

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

// ---------------------------------------------------------------- parameters

// An animator without a controller has nothing to look up; a name its controller
// lacks is a mistake in the scene data or the code, told once per object.
int Animator::parameterIndex(std::string_view name) const {
    if (!controller) return -1;
    const int i = controller->findParameter(name);
    if (i < 0)
        world().warnUnknownName(object(), name, "animation",
                                "Animator on '" + object().name() + "': no parameter '" + std::string(name) + "'");
    return i;
}

int Animator::parameterIndex(int id) const {
    if (!controller) return -1;
    const int i = controller->findParameterByHash(id);
    if (i < 0) {
        const std::string key = "#" + std::to_string(id);
        world().warnUnknownName(object(), key, "animation",
                                "Animator on '" + object().name() + "': no parameter with id " + std::to_string(id));
    }
    return i;
}

// A setter rebuilds stale lists before it writes; otherwise the first advance would do so later
// and overwrite the new value with the default. A Value holds all three kinds and conditionsHold
// reads the one matching the parameter's declared type, so the accessor used must match that type
// too.
#define ANIMATOR_PARAM_ACCESSORS(Setter, Getter, Type, Member)                                                 \
    void Animator::Setter(std::string_view name, Type v) {                                                     \
        if (!ready() || bound_ != controller) reset();                                                         \
        const int i = parameterIndex(name);                                                                    \
        if (i >= 0) values_[static_cast<size_t>(i)].Member = v;                                                \
    }                                                                                                          \
    void Animator::Setter(int id, Type v) {                                                                    \
        if (!ready() || bound_ != controller) reset();                                                         \
        const int i = parameterIndex(id);                                                                      \
        if (i >= 0) values_[static_cast<size_t>(i)].Member = v;                                                \
    }                                                                                                          \
    Type Animator::Getter(std::string_view name) const { return value(parameterIndex(name)).Member; }          \
    Type Animator::Getter(int id) const { return value(parameterIndex(id)).Member; }

ANIMATOR_PARAM_ACCESSORS(setBool, getBool, bool, b)
ANIMATOR_PARAM_ACCESSORS(setInteger, getInteger, int, i)
ANIMATOR_PARAM_ACCESSORS(setFloat, getFloat, float, f)
#undef ANIMATOR_PARAM_ACCESSORS

void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::setTrigger(int id) { setBool(id, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }
void Animator::resetTrigger(int id) { setBool(id, false); }

// ---------------------------------------------------------------- states

void Animator::enter(size_t layer, int state, float time) {
    // A state is entered unadvanced, so its opening events wait for the next advance. The entry is
    // replaced in place, so the LayerState reference that advanceLayer holds stays valid and sees
    // the new state.
    layers_[layer] = LayerState{state, time, true};
    ++changes_;
}

// The start time is a fraction of the state's length: 0.5 in a 2 second state starts at 1 second.
// The pose is written at once, so the jump shows before the next advance.
void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller) return;
    if (!ready() || bound_ != controller) reset();
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
        const AnimatorLayer& L = controller->layers[l];
        const int s = L.findState(stateName);
        if (s < 0) continue;
        enter(l, s, normalizedTime * L.states[static_cast<size_t>(s)].length);
        const AnimatorState& st = L.states[static_cast<size_t>(s)];
        if (st.clip >= 0) controller->clips[static_cast<size_t>(st.clip)].apply(object(), layers_[l].time);
        return;
    }
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    if (!controller) return;
    if (!ready() || bound_ != controller) reset();
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
        const int s = controller->layers[l].findStateByHash(stateHash);
        if (s >= 0) {
            play(controller->layers[l].states[static_cast<size_t>(s)].fullPath, static_cast<int>(l), normalizedTime);
            return;
        }
    }
}

// A missing controller or an out-of-range layer gives an empty info. While the lists are not yet
// built for this controller, it reports the default state at time 0, where the first advance will
// start.
AnimatorStateInfo Animator::currentState(int layer) const {
    AnimatorStateInfo info;
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= controller->layers.size()) return info;
    const AnimatorLayer& L = controller->layers[static_cast<size_t>(layer)];
    const bool live = bound_ == controller && static_cast<size_t>(layer) < layers_.size();
    const int s = live ? layers_[static_cast<size_t>(layer)].state : L.defaultState;
    const AnimatorState& st = L.states[static_cast<size_t>(s)];
    info.fullPathName = st.fullPath;
    info.fullPathHash = st.fullPathHash;
    info.shortNameHash = st.nameHash;
    info.length = st.length;
    info.speed = st.speed;
    info.loop = st.loop;
    info.normalizedTime = live ? layers_[static_cast<size_t>(layer)].time / st.length : 0.0f;
    return info;
}

// All conditions must hold, and an empty list holds. Values are compared as floats: a bool counts
// as 1 or 0, so `Equals` with threshold 1 means true.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = controller->parameters[static_cast<size_t>(c.parameter)].type;
        float x = 0.0f;
        switch (type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger: x = v.b ? 1.0f : 0.0f; break;
            case AnimatorParameterType::Int: x = static_cast<float>(v.i); break;
            case AnimatorParameterType::Float: x = v.f; break;
        }
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::Equals: ok = x == c.threshold; break;
            case ConditionMode::NotEqual: ok = x != c.threshold; break;
            case ConditionMode::Greater: ok = x > c.threshold; break;
            case ConditionMode::Less: ok = x < c.threshold; break;
            case ConditionMode::Trigger: ok = v.b; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::fireEvents(size_t layer, const AnimationClip& clip, float from, float to, bool includeStart) {
    const ObjectRef self(&object());
    // Remembered before the first message: a handler that calls play moves `changes_`, and the
    // rest of the old clip's events are dropped.
    const uint64_t changes = changes_;
    for (const AnimationEvent& e : clip.events) {
        const bool inside = (includeStart ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        object().sendMessage(e.operation, e.argument);
        // The handler may have destroyed, stopped or redirected the animation.
        if (!self || object().isPendingDestroy() || !isActiveAndEnabled() || changes != changes_ ||
            bound_ != controller || layer >= layers_.size())
            return false;
    }
    return true;
}

void Animator::advanceLayer(size_t l, float dt) {
    const AnimatorLayer& L = controller->layers[l];
    LayerState& ls = layers_[l];
    const AnimatorState& st = L.states[static_cast<size_t>(ls.state)];
    const AnimationClip* clip = st.clip >= 0 ? &controller->clips[static_cast<size_t>(st.clip)] : nullptr;
    const float step = dt * speed * st.speed;
    const float before = ls.time;
    const bool fresh = ls.fresh;
    // Cleared before any event is sent: a handler that jumps sets the flag again for its new
    // state, and clearing it afterwards would lose that state's opening events.
    ls.fresh = false;
    if (step > 0.0f) {
        const float len = st.length;
        float after = before + step;
        // Events of every pass crossed; a looping state replays from its start.
        if (clip && !clip->events.empty()) {
            // `from` and `remaining` are counted from the start of the current pass. With length
            // 1, going from 2.9 to 4.2 gives from 0.9 and remaining 2.2, so the loop fires (0.9,
            // 1], then [0, 1], then [0, 0.2].
            const float passStart = st.loop ? std::floor(before / len) * len : 0.0f;
            float from = before - passStart;
            // A loop that ended exactly on a pass boundary has not yet fired the next pass's start.
            bool includeStart = fresh || (st.loop && from == 0.0f && before > 0.0f);
            float remaining = after - passStart;
            while (true) {
                const float to = st.loop ? std::min(remaining, len) : remaining;
                if (!fireEvents(l, *clip, from, to, includeStart)) return;
                if (!st.loop || remaining <= len) break;
                remaining -= len;
                from = 0.0f;
                includeStart = true;
            }
        }
        ls.time = after;
    } else if (step < 0.0f) {
        // Playing backwards stops at 0 and sends no events.
        ls.time = std::max(0.0f, before + step);
    } else if (fresh && clip) {
        // Frozen on entry: the events at time 0 still fire.
        if (!fireEvents(l, *clip, 0.0f, 0.0f, true)) return;
    }

    // Transitions, measured in normalized time of this frame's advance.
    const float n0 = before / st.length;
    const float n1 = ls.time / st.length;
    for (const AnimatorTransition& t : L.transitions) {
        if (t.from >= 0 && t.from != ls.state) continue;
        // A negative `from` marks a transition from any state. It skips its own target unless
        // self-transition is allowed, since a condition that stays true would otherwise restart
        // the state on each advance.
        if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            bool due;
            if (st.loop && t.exitTime < 1.0f) {
                // Once a pass, at the exit fraction.
                float at = std::max(std::ceil(n0 - t.exitTime), 0.0f) + t.exitTime;
                // Moves on to the first exit point after the previous time. With exitTime 0.75, a
                // frame from 0.5 to 0.8 has its point at 0.75 and is due; starting from 0.75 or
                // 0.9 the next one is 1.75. A state just entered may leave on the exact fraction
                // it starts at.
                if (!fresh && at <= n0) at += 1.0f;
                due = at <= n1;
            } else {
                // Without a loop, or with an exit time of 1 or more, the transition stays due from
                // then on, so its conditions may come true later.
                due = n1 >= t.exitTime;
            }
            if (!due) continue;
        }
        if (!conditionsHold(t)) continue;
        // Only the transition taken uses up its triggers; one refused by its exit time or another
        // condition leaves them set for later frames.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
        enter(l, t.to, 0.0f);
        break;
    }

    // Looked up again, since a transition may have changed the state; the new one shows its first
    // pose in this same frame.
    const AnimatorState& now = L.states[static_cast<size_t>(ls.state)];
    if (now.clip >= 0) {
        const AnimationClip& c = controller->clips[static_cast<size_t>(now.clip)];
        float t = ls.time;
        if (now.loop && now.length > 0.0f) t = std::fmod(t, now.length);
        c.apply(object(), t);
    }
}

void Animator::advance(float dt) {
    if (!controller) return;
    if (!ready() || bound_ != controller) reset();
    const ObjectRef self(&object());
    for (size_t l = 0; l < layers_.size(); ++l) {
        advanceLayer(l, dt);
        // A handler in one layer can destroy, disable or rebind the animator, so this is checked
        // before the next layer is touched.
        if (!self || !isActiveAndEnabled() || bound_ != controller) return;
    }
}

}  // namespace platform
