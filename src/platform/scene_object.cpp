/*
 * Keeps a scene graph node's flags, pose, links and components consistent, and tells the world
 * when a change affects it. Only the local pose is stored; world values are worked out by walking
 * up the parent chain on each call, and world setters convert back to local and take a fresh
 * stamp. Effective activity is instead cached per node and pushed down the subtree whenever a flag
 * or parent changes. Messages look an operation up by name on each component, convert the argument
 * and start any routine that comes back.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <atomic>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/world.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    id_ = object_table::add(this);
}

SceneObject::~SceneObject() { object_table::remove(id_); }

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    world_->lookupsChanged();
}

void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_->lookupsChanged();
}

uint64_t SceneObject::nextPoseStamp() {
    static std::atomic<uint64_t> clock{0};
    // Relaxed order is enough because only the uniqueness of the number matters. The first stamp
    // is 1, so 0 is never handed out.
    return clock.fetch_add(1, std::memory_order_relaxed) + 1;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool before = activeInHierarchy_;
    refreshActiveInHierarchy(parentActive);
    // The whole subtree is refreshed by now, and the world hears only of a real flip: switching on
    // a child of an inactive parent changes activeSelf_ but reports nothing.
    if (before != activeInHierarchy_) world_->activeChanged(*this);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (SceneObject* c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

Mat4 SceneObject::localToWorld() const {
    // Read right to left: scale first, then rotation, then translation, and the parent's matrix
    // last.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f));
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
    posed();
}

void SceneObject::setRotation(const Quat& q) {
    // Solves parent * local = q for local; normalizing stops rounding errors from building up over
    // repeated writes.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    posed();
}

void SceneObject::setPose(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 SceneObject::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 SceneObject::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // A cycle would make root() and every walk up the parents run forever.
    if (parent && parent->isDescendantOf(this)) {
        log::warning("scene", "cannot put '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return;
    }
    // World values depend on the old parent chain, so they must be read before the links change.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 gives
        // local 3. An axis where the parent is 0 takes the world value undivided.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        posed();
    }
    const bool before = activeInHierarchy_;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) world_->activeChanged(*this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void SceneObject::forEachDescendant(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    // Indexing and rereading the size keeps the loop valid when fn appends children; those are
    // visited too.
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* c = children_[i];
        // Skips the whole branch, which loses nothing, since no node below an inactive one is
        // active in the hierarchy.
        if (!includeInactive && !c->activeInHierarchy_) continue;
        fn(*c);
        c->forEachDescendant(fn, includeInactive);
    }
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before the world is told, as hooks may run inside that call.
    c->object_ = this;
    components_.push_back(std::move(component));
    world_->componentAdded(*c);
    return c;
}

namespace {

// Calls `op` on `c` with `arg` converted to the operation's argument kind.
bool callWithArg(Component& c, const OpInfo& op, const Arg& arg) {
    static const Arg kNone;
    Arg converted;
    const Arg* use = &arg;
    // An operation without a parameter accepts a message with any argument and ignores it.
    if (op.arg == ArgKind::None) {
        use = &kNone;
    } else if (argKind(arg) != op.arg) {
        if (!convertArg(arg, op.arg, converted)) {
            log::debug("message", c.classInfo().name() + "." + op.name + " takes " + argKindName(op.arg) + ", not " +
                                      argKindName(argKind(arg)));
            return false;
        }
        use = &converted;
    }
    Routine r = op.call(c, *use);
    if (op.returnsRoutine && r.valid()) {
        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->startRoutine(std::move(r), op.name);
    }
    return true;
}

}  // namespace

bool callOperationOn(Component& c, std::string_view name, const Arg& arg) {
    const OpInfo* op = c.classInfo().findOp(name);
    return op && callWithArg(c, *op, arg);
}

void SceneObject::sendMessage(std::string_view operation, const Arg& arg) {
    // Indices, not iterators: an operation may attach components to this object.
    const ObjectRef self(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const OpInfo* op = c.classInfo().findOp(operation)) callWithArg(c, *op, arg);
        // The operation may have destroyed this object, and components_ with it, so the loop must
        // not touch members again.
        if (!self) return;
    }
}

void SceneObject::broadcastMessage(std::string_view operation, const Arg& arg) {
    // Targets are collected before any call, so operations may rearrange or destroy objects.
    // Activity is tested only while collecting, and this object is included even when inactive.
    std::vector<ObjectRef> targets{ObjectRef(this)};
    forEachDescendant([&](SceneObject& o) { targets.emplace_back(&o); }, false);
    for (const ObjectRef& t : targets)
        if (t) t->sendMessage(operation, arg);
}

}  // namespace platform
