// Base of everything attached to a scene object: engine components (bodies,
// colliders, sources, renderers, widgets) and game behaviours.
#pragma once

#include "platform/class_registry.h"
#include "platform/object_ref.h"

namespace platform {

class Engine;
class SceneObject;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const ClassInfo& classInfo() const = 0;

    SceneObject& object() const { return *object_; }
    World& world() const;
    Engine& engine() const;

    // A disabled component gets no frame hooks; engine components stop acting.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Life-cycle hooks every component may use.
    virtual void onCreate() {}   // once, when the object is created or loaded (or first activated)
    virtual void onEnable() {}   // after onCreate, and whenever it becomes active and enabled
    virtual void onDisable() {}  // whenever it stops being active and enabled, and before onDestroy
    virtual void onDestroy() {}  // once, when the object is finally deleted

private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // onCreate has run
    bool liveEnabled_ = false; // onEnable has run without a matching onDisable
};

template <class T>
Ref<T>::Ref(T* component) : owner_(component ? &component->object() : nullptr), ptr_(component) {}

}  // namespace platform
