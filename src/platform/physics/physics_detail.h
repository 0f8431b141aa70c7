// Small helpers that physics components hold by value (no Bullet types).
#pragma once

#include <cstdint>
#include <cstring>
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
            if (i >= count_) return true;
            if (!links_[i].matches(*s)) return true;
        }
        return i != count_;
    }
    bool scaleChanged(const SceneObject& o) const { return o.lossyScale() != scale_; }
    void capture(const SceneObject& o) {
        count_ = 0;
        for (const SceneObject* s = &o; s; s = s->parent()) {
            if (count_ == links_.size()) links_.emplace_back();
            links_[count_++].take(*s);
        }
        scale_ = o.lossyScale();
    }

private:
    struct Link {
        const SceneObject* object = nullptr;  // compared, never dereferenced
        mutable uint64_t stamp = 0;           // the object's pose stamp when the pose was read
        float pose[10] = {};                  // local position, rotation, scale
        void take(const SceneObject& s) {
            object = &s;
            stamp = s.poseStamp();
            read(s, pose);
        }
        bool matches(const SceneObject& s) const {
            if (object != &s) return false;
            if (s.poseStamp() == stamp) return true;  // not written since
            // Written, perhaps with the same pose: bitwise, as exact is what we want.
            float now[10];
            read(s, now);
            if (std::memcmp(now, pose, sizeof pose) != 0) return false;
            stamp = s.poseStamp();
            return true;
        }
        static void read(const SceneObject& s, float* out) {
            const Vec3& p = s.localPosition();
            const Quat& q = s.localRotation();
            const Vec3& c = s.localScale();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            out[3] = q.x, out[4] = q.y, out[5] = q.z, out[6] = q.w;
            out[7] = c.x, out[8] = c.y, out[9] = c.z;
        }
    };
    std::vector<Link> links_;  // the object first, then its ancestors
    size_t count_ = 0;
    Vec3 scale_{1.0f};
};

}  // namespace physics_detail
}  // namespace platform
