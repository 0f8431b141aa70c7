/*
 * Reads animation controllers from JSON and answers what Animator asks of them while playing:
 * which state or parameter a name means, and what pose a clip has at a given time. readController
 * takes parameters, clips and then layers, in that order, because layers refer to the first two by
 * index. Reader carries the error position and the names of broken elements through the read
 * functions. Reading goes on after a mistake so that one load can report several, but fromJson
 * hands out a controller only when there was no problem.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/asset_store.h"
#include "platform/json_text.h"
#include "platform/load_context.h"
#include "platform/object_reader.h"
#include "platform/scene_object.h"

namespace platform {

// FNV-1a over the bytes of the name. The cast to uint8_t keeps bytes above 127 from being
// sign-extended where char is signed, so ids agree across platforms. The result may be negative:
// "a" hashes to 0xE40C292C.
int animatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---------------------------------------------------------------- sampling

Vec3 AnimationTrack::sample(float time) const {
    // Keys must be sorted by time, as readTrack leaves them. A time outside the keys gives the
    // nearest end value; nothing is extrapolated.
    if (keys.empty()) return Vec3(0.0f);
    if (property == TrackProperty::Active) {
        Vec3 v = keys.front().value;
        // An Active track steps and does not blend: the last key at or before `time` wins, also
        // among keys with equal times.
        for (const AnimationKey& k : keys)
            if (k.time <= time) v = k.value;
        return v;
    }
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; keys are few, a linear walk is enough.
    size_t i = 1;
    while (i < keys.size() && keys[i].time <= time) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    const float span = b.time - a.time;
    // A key of 0 at 1 second and one of 10 at 3 seconds give f 0.25 at 1.5 seconds, so 2.5.
    // Rotations are blended per angle in the same way: from 350 to 10 the object turns through
    // 180.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

namespace {

// Walks down one child per path segment: "A/B" is child B of child A. An empty path is the root
// itself; a missing child ends the walk with null.
SceneObject* findByPath(SceneObject& root, std::string_view path) {
    SceneObject* o = &root;
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

}  // namespace

void AnimationClip::apply(SceneObject& root, float time) const {
    for (const AnimationTrack& t : tracks) {
        SceneObject* o = findByPath(root, t.path);
        // A track without keys is skipped because sample would give zeros and pull the object to
        // its parent's origin or scale it to nothing.
        if (!o || t.keys.empty()) continue;
        const Vec3 v = t.sample(time);
        switch (t.property) {
            case TrackProperty::Position: o->setLocalPosition(v); break;
            case TrackProperty::Rotation: o->setLocalEulerAngles(v); break;
            case TrackProperty::Scale: o->setLocalScale(v); break;
            case TrackProperty::Active:
                // Deactivating the animated object itself would stop its own animator.
                if (o != &root && o->activeSelf() != (v.x >= 0.5f)) o->setActive(v.x >= 0.5f);
                break;
        }
    }
}

int AnimatorLayer::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n || states[i].fullPath == n) return static_cast<int>(i);
    return -1;
}

int AnimatorLayer::findStateByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].fullPathHash == hash || states[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameterByHash(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- reading

namespace {

using nlohmann::json;

// Walks the document through the field codecs, every problem reported with
// its JSON pointer. A broken element is left out and its siblings are still
// read; the names of broken clips, states and parameters are kept so that
// what refers to them adds no second message for the same mistake.
class Reader {
public:
    // The context may already hold errors when reading starts, so problems() counts from the
    // number found here.
    explicit Reader(FileLoadContext& ctx) : ctx_(ctx), before_(ctx.errorCount()) {}

    size_t problems() const { return ctx_.errorCount() - before_; }
    // Returns nothing; callers write `return r.fail(...), false` to report and fail in one
    // statement.
    void fail(const std::string& message) { ctx_.error(message); }

    std::set<std::string> brokenClips, brokenStates, brokenParameters;

    // The path segment of a key or a list index for the lifetime of the result.
    struct Scope {
        Scope(LoadContext& ctx, std::string segment) : scope(ctx, std::move(segment)) {}
        LoadPathScope scope;
    };
    // Keep the result in a named local: a temporary would end at once, taking its path segment
    // with it.
    Scope key(const std::string& k) { return Scope(ctx_, k); }
    Scope index(size_t i) { return Scope(ctx_, "[" + std::to_string(i) + "]"); }

    // An object with only the listed keys.
    bool object(const json& j, std::initializer_list<const char*> allowed) { return ObjectReader(j, ctx_, allowed).ok(); }

    // An absent optional key succeeds and leaves `out` as it was, so the caller's preset value
    // serves as the default.
    bool string(const json& j, const char* k, std::string& out, bool required) { return field(j, k, out, required); }
    bool number(const json& j, const char* k, float& out) { return field(j, k, out, false); }
    bool boolean(const json& j, const char* k, bool& out) { return field(j, k, out, false); }

    // One value through its codec.
    template <class T>
    bool value(const json& j, T& out) {
        return ObjectReader::readValue(j, out, ctx_);
    }

    // Null means either absent or not a list, and only the second is reported. A caller that needs
    // the list compares problems() before and after to avoid a second message.
    const json* array(const json& j, const char* k) {
        auto it = j.find(k);
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            auto s = key(k);
            fail("expected a list");
            return nullptr;
        }
        return &*it;
    }

private:
    // A missing key is reported at the enclosing object, since there is no such place to point to;
    // a value of the wrong kind is reported under its key.
    template <class T>
    bool field(const json& j, const char* k, T& out, bool required) {
        auto it = j.find(k);
        if (it == j.end()) {
            if (required) fail(std::string("missing \"") + k + "\"");
            return !required;
        }
        auto s = key(k);
        return value(*it, out);
    }

    FileLoadContext& ctx_;
    size_t before_;
};

bool readParameter(Reader& r, const json& j, AnimatorParameter& p) {
    if (!r.object(j, {"name", "type", "default"})) return false;
    std::string type;
    if (!r.string(j, "name", p.name, true) || !r.string(j, "type", type, true)) return false;
    p.hash = animatorHash(p.name);
    if (type == "bool") p.type = AnimatorParameterType::Bool;
    else if (type == "int") p.type = AnimatorParameterType::Int;
    else if (type == "float") p.type = AnimatorParameterType::Float;
    else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
    else {
        auto s = r.key("type");
        r.fail("expected \"bool\", \"int\", \"float\" or \"trigger\"");
        return false;
    }
    // The default is read as the declared type, a trigger's as a bool. When it is absent, the
    // struct's own initial value stays.
    auto it = j.find("default");
    if (it == j.end()) return true;
    auto s = r.key("default");
    switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            if (!r.value(*it, p.defaultBool)) return false;
            break;
        case AnimatorParameterType::Int:
            if (!r.value(*it, p.defaultInt)) return false;
            break;
        case AnimatorParameterType::Float:
            if (!r.value(*it, p.defaultFloat)) return false;
            break;
    }
    return true;
}

template <class T>
bool readArgumentAs(Reader& r, const json& j, Arg& out) {
    T v{};
    if (!r.value(j, v)) return false;
    out = std::move(v);
    return true;
}

// The integer test comes before the general number test, which is true for integers too: 3 becomes
// an int, 3.0 a float. Null stores an empty argument.
bool readArgument(Reader& r, const json& j, Arg& out) {
    if (j.is_boolean()) return readArgumentAs<bool>(r, j, out);
    if (j.is_number_integer()) return readArgumentAs<int>(r, j, out);
    if (j.is_number()) return readArgumentAs<float>(r, j, out);
    if (j.is_string()) return readArgumentAs<std::string>(r, j, out);
    if (j.is_null()) out = std::monostate{};
    else return r.fail("expected a bool, number or string"), false;
    return true;
}

// Gives up on the whole track at its first mistake, since a track missing one key would play a
// different motion; readClip still reads the tracks after it.
bool readTrack(Reader& r, const json& j, AnimationTrack& t) {
    if (!r.object(j, {"path", "property", "keys"})) return false;
    std::string prop;
    if (!r.string(j, "path", t.path, false) || !r.string(j, "property", prop, true)) return false;
    // The property is settled before the keys because it decides how each value is read: a bool
    // for active, a Vec3 otherwise.
    if (prop == "position") t.property = TrackProperty::Position;
    else if (prop == "rotation") t.property = TrackProperty::Rotation;
    else if (prop == "scale") t.property = TrackProperty::Scale;
    else if (prop == "active") t.property = TrackProperty::Active;
    else {
        auto s = r.key("property");
        return r.fail("expected \"position\", \"rotation\", \"scale\" or \"active\""), false;
    }
    const size_t before = r.problems();
    const json* keys = r.array(j, "keys");
    // array() has already reported a value that is not a list; only a missing one still needs a
    // message.
    if (!keys) return r.problems() != before ? false : (r.fail("missing \"keys\""), false);
    auto ks = r.key("keys");
    for (size_t i = 0; i < keys->size(); ++i) {
        auto is = r.index(i);
        const json& kj = (*keys)[i];
        if (!r.object(kj, {"time", "value"})) return false;
        AnimationKey k;
        if (!kj.contains("time")) return r.fail("missing \"time\""), false;
        if (!r.number(kj, "time", k.time)) return false;
        if (!kj.contains("value")) return r.fail("missing \"value\""), false;
        auto vs = r.key("value");
        const json& v = kj["value"];
        if (t.property == TrackProperty::Active) {
            bool on = false;
            if (!r.value(v, on)) return false;
            // A bool shares the Vec3 field, 1 for on and 0 for off, which is what apply compares
            // with 0.5.
            k.value = Vec3(on ? 1.0f : 0.0f);
        } else if (!r.value(v, k.value)) {
            return false;
        }
        t.keys.push_back(k);
    }
    // sample needs ascending times. The sort is stable, so two keys at the same time keep their
    // order and make a jump from the first value to the second.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// Errors in tracks and events do not stop the reading of the rest, but any of them makes the clip
// fail as a whole at the end.
bool readClip(Reader& r, const std::string& name, const json& j, AnimationClip& c) {
    const size_t before = r.problems();
    if (!r.object(j, {"length", "tracks", "events"})) return false;
    c.name = name;
    // -1 stands for an absent length; an authored 0 is accepted and kept.
    float length = -1.0f;
    if (!r.number(j, "length", length)) return false;
    if (j.contains("length") && length < 0.0f) {
        auto s = r.key("length");
        return r.fail("must not be negative"), false;
    }
    if (const json* tracks = r.array(j, "tracks")) {
        auto ts = r.key("tracks");
        for (size_t i = 0; i < tracks->size(); ++i) {
            auto is = r.index(i);
            AnimationTrack t;
            if (readTrack(r, (*tracks)[i], t)) c.tracks.push_back(std::move(t));
        }
    }
    if (const json* events = r.array(j, "events")) {
        auto es = r.key("events");
        for (size_t i = 0; i < events->size(); ++i) {
            auto is = r.index(i);
            const json& ej = (*events)[i];
            if (!r.object(ej, {"time", "operation", "argument"})) continue;
            AnimationEvent e;
            if (!r.number(ej, "time", e.time) || !r.string(ej, "operation", e.operation, true)) continue;
            if (auto it = ej.find("argument"); it != ej.end()) {
                auto as = r.key("argument");
                if (!readArgument(r, *it, e.argument)) continue;
            }
            c.events.push_back(std::move(e));
        }
    }
    if (r.problems() != before) return false;
    // Animator fires events in list order, so they are sorted by time; events at one time keep
    // their authored order.
    std::stable_sort(c.events.begin(), c.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // An absent length is taken from the latest key or event. Tracks are sorted by now, so looking
    // at the last key is enough: a last key at 1.5 and an event at 2 give a length of 2. A clip
    // with neither gets 0.
    if (length < 0.0f) {
        length = 0.0f;
        for (const auto& t : c.tracks)
            if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
        for (const auto& e : c.events) length = std::max(length, e.time);
    }
    c.length = length;
    return true;
}

// Needs the parameters to be read already: the type of the one named decides which modes and
// values are accepted. Returns false without a message if the parameter itself was broken, so the
// caller cannot rely on the problem count alone.
bool readCondition(Reader& r, const json& j, const AnimatorController& ctl, AnimatorCondition& c) {
    if (!r.object(j, {"parameter", "mode", "value"})) return false;
    std::string param, mode;
    if (!r.string(j, "parameter", param, true) || !r.string(j, "mode", mode, false)) return false;
    c.parameter = ctl.findParameter(param);
    if (c.parameter < 0 && r.brokenParameters.count(param)) return false;  // said where it is defined
    if (c.parameter < 0) {
        auto s = r.key("parameter");
        return r.fail("no parameter named \"" + param + "\""), false;
    }
    const AnimatorParameterType type = ctl.parameters[static_cast<size_t>(c.parameter)].type;
    if (type == AnimatorParameterType::Trigger) {
        if (!mode.empty() && mode != "trigger") {
            auto s = r.key("mode");
            return r.fail("a trigger takes no mode but \"trigger\""), false;
        }
        if (j.contains("value")) {
            auto s = r.key("value");
            return r.fail("a trigger takes no value"), false;
        }
        c.mode = ConditionMode::Trigger;
        return true;
    }
    // An absent mode means equals. For a float that is then refused below, so a float condition
    // has to name its mode.
    if (mode.empty() || mode == "equals") c.mode = ConditionMode::Equals;
    else if (mode == "notEqual") c.mode = ConditionMode::NotEqual;
    else if (mode == "greater") c.mode = ConditionMode::Greater;
    else if (mode == "less") c.mode = ConditionMode::Less;
    else {
        auto s = r.key("mode");
        return r.fail("expected \"equals\", \"notEqual\", \"greater\", \"less\" or \"trigger\""), false;
    }
    {
        auto s = r.key("mode");
        if (type == AnimatorParameterType::Bool && c.mode != ConditionMode::Equals && c.mode != ConditionMode::NotEqual)
            return r.fail("a bool is compared with \"equals\" or \"notEqual\""), false;
        if (type == AnimatorParameterType::Float && c.mode != ConditionMode::Greater && c.mode != ConditionMode::Less)
            return r.fail("a float is compared with \"greater\" or \"less\""), false;
    }
    auto it = j.find("value");
    if (it == j.end()) return r.fail("missing \"value\""), false;
    auto vs = r.key("value");
    // Bools become 1 or 0 and ints become floats, the same forms in which conditionsHold compares
    // the live value.
    if (type == AnimatorParameterType::Bool) {
        bool on = false;
        if (!r.value(*it, on)) return false;
        c.threshold = on ? 1.0f : 0.0f;
    } else if (type == AnimatorParameterType::Int) {
        int n = 0;
        if (!r.value(*it, n)) return false;
        c.threshold = static_cast<float>(n);
    } else if (!r.value(*it, c.threshold)) {
        return false;
    }
    return true;
}

// States are read first because defaultState and the transitions refer to them by index. A mistake
// drops the single entry and reading goes on; the layer counts as good only if nothing was
// reported in the whole call.
bool readLayer(Reader& r, const json& j, AnimatorController& ctl, AnimatorLayer& layer) {
    const size_t before = r.problems();
    if (!r.object(j, {"name", "defaultState", "states", "transitions"})) return false;
    if (!r.string(j, "name", layer.name, true)) return false;
    const json* states = r.array(j, "states");
    if (!states || states->empty()) {
        if (r.problems() == before) r.fail("a layer needs \"states\"");
        return false;
    }
    r.brokenStates.clear();  // state names are the layer's own
    {
        auto ss = r.key("states");
        for (size_t i = 0; i < states->size(); ++i) {
            auto is = r.index(i);
            const json& sj = (*states)[i];
            AnimatorState st;
            // Taken straight from the JSON before the strict checks: an entry refused for an
            // unknown key can still be listed as broken under its name, and transitions naming it
            // then add no message.
            if (sj.is_object() && sj.contains("name") && sj["name"].is_string()) st.name = sj["name"].get<std::string>();
            auto broken = [&] {
                if (!st.name.empty()) r.brokenStates.insert(st.name);
            };
            if (!r.object(sj, {"name", "clip", "speed", "loop"})) {
                broken();
                continue;
            }
            std::string clip;
            if (!r.string(sj, "name", st.name, true) || !r.string(sj, "clip", clip, false) ||
                !r.number(sj, "speed", st.speed) || !r.boolean(sj, "loop", st.loop)) {
                broken();
                continue;
            }
            if (st.name == "Any") {
                auto ns = r.key("name");
                r.fail("\"Any\" is reserved for transitions from every state");
                continue;
            }
            if (layer.findState(st.name) >= 0) {
                auto ns = r.key("name");
                r.fail("a second state named \"" + st.name + "\"");
                continue;
            }
            st.fullPath = layer.name + "." + st.name;
            st.fullPathHash = animatorHash(st.fullPath);
            st.nameHash = animatorHash(st.name);
            if (!clip.empty()) {
                for (size_t c = 0; c < ctl.clips.size(); ++c)
                    if (ctl.clips[c].name == clip) st.clip = static_cast<int>(c);
                // A clip that was itself broken adds no message. The state is then kept without a
                // clip, so names referring to it still resolve; the clip's own error already makes
                // fromJson fail.
                if (st.clip < 0 && !r.brokenClips.count(clip)) {
                    auto cs = r.key("clip");
                    r.fail("no clip named \"" + clip + "\"");
                    broken();
                    continue;
                }
                if (st.clip >= 0) {
                    // Animator divides by the state's length, so a clip of length 0 counts as 1
                    // second.
                    const float len = ctl.clips[static_cast<size_t>(st.clip)].length;
                    st.length = len > 0.0f ? len : 1.0f;
                }
            }
            layer.states.push_back(std::move(st));
        }
    }
    auto unknownState = [&](const std::string& name, const char* key) {
        if (r.brokenStates.count(name)) return;  // said where it is defined
        auto s = r.key(key);
        r.fail("no state named \"" + name + "\"");
    };
    // When absent or empty, the layer keeps its initial default. An unknown name leaves -1 behind,
    // but the layer then fails and is not added, so Animator does not meet that index.
    std::string def;
    if (r.string(j, "defaultState", def, false) && !def.empty()) {
        layer.defaultState = layer.findState(def);
        if (layer.defaultState < 0) unknownState(def, "defaultState");
    }
    if (const json* transitions = r.array(j, "transitions")) {
        auto ts = r.key("transitions");
        for (size_t i = 0; i < transitions->size(); ++i) {
            auto is = r.index(i);
            const json& tj = (*transitions)[i];
            if (!r.object(tj, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"})) continue;
            AnimatorTransition t;
            std::string from, to;
            if (!r.string(tj, "from", from, true) || !r.string(tj, "to", to, true)) continue;
            // "Any" is not looked up as a state; such a transition is known later by its negative
            // `from`.
            if (from != "Any") {
                t.from = layer.findState(from);
                if (t.from < 0) {
                    unknownState(from, "from");
                    continue;
                }
            }
            t.to = layer.findState(to);
            if (t.to < 0) {
                unknownState(to, "to");
                continue;
            }
            // Presence of the key is what counts, so an exitTime of 0 is a real exit time and not
            // the same as none.
            t.hasExitTime = tj.contains("exitTime");
            if (!r.number(tj, "exitTime", t.exitTime) || !r.number(tj, "duration", t.duration) ||
                !r.boolean(tj, "canTransitionToSelf", t.canTransitionToSelf))
                continue;
            if (t.exitTime < 0.0f || t.duration < 0.0f) {
                auto s = r.key(t.exitTime < 0.0f ? "exitTime" : "duration");
                r.fail("must not be negative");
                continue;
            }
            bool conditionsRead = true;
            const size_t beforeConditions = r.problems();
            if (const json* conds = r.array(tj, "conditions")) {
                auto cs = r.key("conditions");
                for (size_t c = 0; c < conds->size(); ++c) {
                    auto ci = r.index(c);
                    AnimatorCondition cond;
                    if (readCondition(r, (*conds)[c], ctl, cond)) t.conditions.push_back(cond);
                    else conditionsRead = false;
                }
            }
            // Both tests are needed: a condition on a broken parameter fails without a message,
            // and a "conditions" value that is not a list shows only in the count. Keeping the
            // transition without the lost condition would let it fire too easily.
            if (!conditionsRead || r.problems() != beforeConditions) continue;
            // conditionsHold is true for an empty list, so without an exit time the transition
            // would be taken on the very first advance.
            if (t.conditions.empty() && !t.hasExitTime) {
                r.fail("a transition needs conditions or an \"exitTime\"");
                continue;
            }
            layer.transitions.push_back(std::move(t));
        }
    }
    // "Any" transitions are tried first, each group in authored order.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimatorTransition& t) { return t.from < 0; });
    return r.problems() == before;
}

void readController(const json& j, FileLoadContext& ctx, AnimatorController& ctl) {
    Reader r(ctx);
    if (!r.object(j, {"parameters", "clips", "layers"})) return;
    if (const json* params = r.array(j, "parameters")) {
        auto ps = r.key("parameters");
        for (size_t i = 0; i < params->size(); ++i) {
            auto is = r.index(i);
            AnimatorParameter p;
            if (!readParameter(r, (*params)[i], p)) {
                if (!p.name.empty()) r.brokenParameters.insert(p.name);
                continue;
            }
            // Conditions and setters find a parameter by name and would only ever reach the first
            // of two.
            if (ctl.findParameter(p.name) >= 0) {
                auto ns = r.key("name");
                r.fail("a second parameter named \"" + p.name + "\"");
                continue;
            }
            ctl.parameters.push_back(std::move(p));
        }
    }
    // Clips are an object keyed by name, unlike the two lists. A failed clip's name is remembered
    // so that states using it add no message.
    if (auto it = j.find("clips"); it != j.end()) {
        auto cs = r.key("clips");
        if (!it->is_object()) r.fail("expected an object of clips by name");
        else
            for (const auto& [name, cj] : it->items()) {
                auto ns = r.key(name);
                AnimationClip c;
                if (readClip(r, name, cj, c)) ctl.clips.push_back(std::move(c));
                else r.brokenClips.insert(name);
            }
    }
    const size_t beforeLayers = r.problems();
    const json* layers = r.array(j, "layers");
    // array() has reported "layers" of the wrong kind; the count tells that apart from a missing
    // or empty list, which is reported here.
    if (r.problems() == beforeLayers && (!layers || layers->empty())) r.fail("a controller needs \"layers\"");
    if (layers) {
        auto ls = r.key("layers");
        for (size_t i = 0; i < layers->size(); ++i) {
            auto is = r.index(i);
            AnimatorLayer layer;
            if (readLayer(r, (*layers)[i], ctl, layer)) ctl.layers.push_back(std::move(layer));
        }
    }
}

}  // namespace

// Everything is read into a local controller and moved to `out` only when no problem was found, so
// `out` is unchanged on failure and `error` holds the messages joined together.
bool AnimatorController::fromJson(const nlohmann::json& j, const std::string& source, AnimatorController& out,
                                  std::string& error) {
    std::vector<std::string> problems;
    AssetStore none;  // a controller names no assets
    FileLoadContext ctx(none, source, problems);
    AnimatorController ctl;
    guardFileReader(source, problems, [&] { readController(j, ctx, ctl); });
    if (!problems.empty()) {
        error = joinErrors(problems);
        return false;
    }
    out = std::move(ctl);
    return true;
}

// Each call fills a new controller of its own. A failed read may have filled it in part; it is
// dropped and null is returned.
std::shared_ptr<AnimatorController> AnimatorController::loadAsset(AssetStore& store, const std::string& path,
                                                                  std::string& error) {
    auto ctl = std::make_shared<AnimatorController>();
    if (!readDataFile(store, path, error, [&](const json& j, FileLoadContext& ctx) { readController(j, ctx, *ctl); }))
        return nullptr;
    return ctl;
}

}  // namespace platform
