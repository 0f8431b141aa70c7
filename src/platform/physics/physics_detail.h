// Small helpers that physics components hold by value (no Bullet types).
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace platform {

class Collider;
class RigidBody;

namespace physics_detail {

// The user pointer of every collision object we put in the Bullet world.
struct Handle {
    RigidBody* body = nullptr;      // set on a body
    Collider* collider = nullptr;   // set on a collider's own (static or trigger) object
};

// Notices when code moved an object (or one of its parents) since the last
// capture, without computing world matrices every step.
class PoseWatch {
public:
    bool changed(const SceneObject& o) const {
        size_t i = 0;
        for (const SceneObject* s = &o; s; s = s->parent(), ++i) {
            if (i >= links_.size()) return true;
            const Link& l = links_[i];
            if (l.object != s || l.position != s->localPosition() || l.rotation != s->localRotation() ||
                l.scale != s->localScale())
                return true;
        }
        return i != links_.size();
    }
    bool scaleChanged(const SceneObject& o) const { return o.lossyScale() != scale_; }
    void capture(const SceneObject& o) {
        links_.clear();
        for (const SceneObject* s = &o; s; s = s->parent())
            links_.push_back({s, s->localPosition(), s->localRotation(), s->localScale()});
        scale_ = o.lossyScale();
    }

private:
    struct Link {
        const SceneObject* object;  // compared, never dereferenced
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
    Vec3 scale_{1.0f};
};

}  // namespace physics_detail
}  // namespace platform
