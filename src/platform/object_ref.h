// Generation-checked references to scene objects and their components.
// A reference to a destroyed object reads as empty, never as a dangling pointer.
#pragma once

#include <cstdint>

namespace platform {

class SceneObject;

struct ObjectId {
    uint32_t index = 0;       // slot in the object table; 0 is never used
    uint32_t generation = 0;  // bumped each time the slot is reused
    bool operator==(const ObjectId&) const = default;
    bool isNull() const { return index == 0; }
};

namespace object_table {
ObjectId add(SceneObject* object);      // called by the world when an object is born
void remove(ObjectId id);               // called when it is finally deleted
SceneObject* resolve(ObjectId id);      // nullptr for a stale or null id
}  // namespace object_table

// Non-owning reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(SceneObject* object);  // NOLINT: implicit, like a pointer

    SceneObject* get() const { return object_table::resolve(id_); }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const SceneObject* o) const { return get() == o; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

// Non-owning reference to a component; empty once its scene object is gone.
// Components live exactly as long as their scene object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component);  // NOLINT: implicit, like a pointer

    T* get() const { return owner_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { owner_.reset(); ptr_ = nullptr; }

private:
    ObjectRef owner_;
    T* ptr_ = nullptr;
};

}  // namespace platform
