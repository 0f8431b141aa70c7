// A game behaviour: a component with public fields (scene data) and named
// operations, called by the engine at the documented points of the frame.
//
// Hook order for one object: onCreate (creation or load; a loaded scene runs
// every onCreate before any onStart), onEnable, then onStart before the first
// physics step or frame update it takes part in, then every frame:
// onFixedUpdate per physics step (with contact and trigger hooks inside the
// step), onUpdate, routines, onLateUpdate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace platform {

struct Contact;
struct Contact2D;
class Collider;
class Input;
class Random;
class SettingsStore;

class Behaviour : public Component {
public:
    // ---- hooks (the defaults do nothing). The world calls a per-frame hook
    // only when the class overrides it, which its registration finds out.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    // `contact.normal`s point from the other body into this behaviour's volume.
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // The 2D simulation's shapes on this object start or stop touching another.
    virtual void onContactBegin2D(const Contact2D&) {}
    virtual void onContactEnd2D(const Contact2D&) {}

    bool started() const { return started_; }

    // ---- services
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    SettingsStore& settings() const;

    // Scene lookups (active objects only, in creation order).
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Calls fn(T&) for the first T on each object findAllWithTag(tag) lists
    // (taken before the first call); objects without a T are skipped.
    template <class T, class Fn>
    void forEachTagged(std::string_view tag, Fn&& fn) const {
        for (SceneObject* o : findAllWithTag(tag))
            if (T* t = o->getComponent<T>()) fn(*t);
    }

    // ---- operations by name
    // Calls one of this behaviour's own registered operations; returns false
    // when it has none of that name or the argument does not fit.
    bool callOperation(std::string_view name, const Arg& arg = {});

    // ---- timed routines (stopped when the object is deactivated or destroyed)
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    // Starts the registered routine operation of that name.
    RoutineHandle startRoutine(std::string_view operation, const Arg& arg = {});
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);  // every routine started under that name
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // ---- delayed and repeated calls of an operation by name
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

private:
    friend class World;
    // Warns once per object when no registered class has the operation `use` names.
    void checkOperationName(std::string_view operation, std::string_view use) const;
    uint8_t frameHooks_ = 0;  // the class's FrameHook bits, set when the world takes it in
    bool started_ = false;
};

}  // namespace platform
