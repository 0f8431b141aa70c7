// Plays an AnimatorController on its scene object: keeps the parameter values,
// advances each layer's current state every frame, takes transitions, writes
// the clips' local poses and fires their events.
//
// One frame of a layer: advance the state's time by frame time x `speed` x the
// state's speed; fire the events passed (each once per pass, again after a
// loop); take the first transition whose conditions hold ("Any" ones first,
// at most one a frame, consuming its triggers); write the pose of the state
// it ends in.
//
// The animator advances in its own frame update (onUpdate), by the scaled frame
// time, so a paused time scale freezes it and its events run among the other
// behaviours' updates in creation order. Parameters set by a behaviour that
// updates later take effect on the next frame. Game pause uses `speed`, not
// the time scale.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/behaviour.h"

namespace platform {

// What a layer is playing.
struct AnimatorStateInfo {
    std::string fullPathName;  // "Base.Move_1"
    int fullPathHash = 0;      // Animator::stringToHash(fullPathName)
    int shortNameHash = 0;     // hash of "Move_1"
    float normalizedTime = 0;  // passes played: 0..1 in the first, above 1 after it
    float length = 0;          // seconds of one pass
    float speed = 1;           // the state's own speed
    bool loop = false;

    // True for the full-path name or the short name of this state.
    bool isName(std::string_view name) const;
};

class Animator : public Behaviour {
    PLATFORM_CLASS(Animator)
public:
    // ---- scene data
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;  // playback speed of every layer; 0 freezes

    // Hash used for parameter and state identifiers (32-bit FNV-1a).
    static int stringToHash(std::string_view name) { return animatorHash(name); }

    // Replaces the controller; every layer restarts in its default state.
    void setController(std::shared_ptr<const AnimatorController> c);

    // ---- parameters (unknown names and ids are ignored, with one warning per
    // name; reads give 0/false)
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);

    // ---- states
    // Jumps to a state ("Move_1" or "Base.Move_1"; layer -1: the first layer that
    // has it) at a normalized time; nothing when no layer has it.
    void play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo currentState(int layer = 0) const;
    int layerCount() const;
    // Advances by `dt` seconds (before `speed`); the frame update calls it with the frame time.
    void advance(float dt);

    void onEnable() override;
    void onUpdate() override;

    // Operations for bindings and animation events.
    void Play(std::string stateName) { play(stateName); }
    void SetTrigger(std::string name) { setTrigger(name); }

private:
    struct LayerState {
        int state = 0;
        float time = 0;      // seconds into the state, after speeds
        bool fresh = true;   // entered and not yet advanced: events at time 0 fire on the first advance
    };
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    static Value defaultValue(const AnimatorParameter& p);
    Value value(int parameterIndex) const;  // its default before the first use
    int parameterIndex(std::string_view name) const;  // -1, with a warning, when the controller lacks it
    int parameterIndex(int id) const;
    void reset();
    bool ready() const { return controller && layers_.size() == controller->layers.size(); }
    void enter(size_t layer, int state, float time);
    bool conditionsHold(const AnimatorTransition& t) const;
    // Fires the events in (from, to] of a pass (from inclusive when `includeStart`);
    // false when an event changed the state or stopped the animator.
    bool fireEvents(size_t layer, const AnimationClip& clip, float from, float to, bool includeStart);
    void advanceLayer(size_t layer, float dt);

    std::shared_ptr<const AnimatorController> bound_;  // the controller `layers_` and `values_` belong to
    std::vector<LayerState> layers_;
    std::vector<Value> values_;
    uint64_t changes_ = 0;         // bumped on every state change, so event loops notice a jump
    bool enabledBefore_ = false;  // a later onEnable restarts the animator
};

}  // namespace platform
