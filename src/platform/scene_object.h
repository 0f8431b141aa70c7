// A node of the scene graph: name, tag, layer, active flags, pose, hierarchy
// and attached components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arg.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {

class World;

// Calls the named operation of one component (argument converted as for a
// message); false when it has no such operation or the argument does not fit.
bool callOperationOn(Component& component, std::string_view name, const Arg& arg = {});

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  // 0..31
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);  // takes effect at once, hooks included
    bool isPendingDestroy() const { return pendingDestroy_; }
    bool survivesSceneChange() const { return persistent_; }
    int sceneHandle() const { return scene_; }  // the scene it was loaded into

    // ---- pose (local is relative to the parent; world is absolute)
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        posed();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q;
        posed();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        posed();
    }
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(quatFromEulerDegrees(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPose(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    // Taken from a clock all objects share at every write of the local pose,
    // so a watcher that saw the same stamp knows nothing moved without looking.
    uint64_t poseStamp() const { return poseStamp_; }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    void rotate(const Vec3& eulerDegreesLocal) { setLocalRotation(localRotation_ * quatFromEulerDegrees(eulerDegreesLocal)); }

    // ---- hierarchy
    SceneObject* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: a root), keeping its world pose
    // when `keepWorldPose` is set.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* root();
    bool isDescendantOf(const SceneObject* ancestor) const;
    // A direct child by exact name (active or not).
    SceneObject* findChild(std::string_view name) const;
    // Depth-first, children in order; this object itself is not visited.
    void forEachDescendant(const std::function<void(SceneObject&)>& fn, bool includeInactive = true) const;

    // ---- components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Attaches a component; its onCreate/onEnable run at once when the object is
    // active (or at the end of the current creation batch).
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        T* found = nullptr;
        forEachDescendant([&](SceneObject& o) {
            if (!found && (includeInactive || o.activeInHierarchy())) found = o.getComponent<T>();
        }, true);
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out = getComponents<T>();
        forEachDescendant([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy())
                for (T* t : o.getComponents<T>()) out.push_back(t);
        }, true);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // ---- messages by name
    // Calls the named operation on every behaviour of this object that has it,
    // synchronously, in component order; nothing happens when none has it.
    // A routine operation is started as a routine of its behaviour.
    void sendMessage(std::string_view operation, const Arg& arg = {});
    // The same on this object and then every descendant (active ones only).
    void broadcastMessage(std::string_view operation, const Arg& arg = {});

private:
    friend class World;
    SceneObject(World& world, std::string name);
    void refreshActiveInHierarchy(bool parentActive);
    static uint64_t nextPoseStamp();
    void posed() { poseStamp_ = nextPoseStamp(); }

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    int scene_ = 0;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t poseStamp_ = nextPoseStamp();

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
