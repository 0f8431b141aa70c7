/*
 * Takes components through creation, enabling, starting, frame hooks and deletion. A component
 * added to a live object is created at once, or at the end of the outermost creation batch;
 * refreshLiveState then brings its enabled state in line with its object's. A behaviour waits in
 * the start queue until it is enabled, and no frame hook reaches it before its onStart.
 * Destruction has two steps: destroy marks and disables a subtree, flushDestroys later unlinks and
 * deletes it. Lookup answers are kept only while lookupVersion_ stands still.
 */
#include "platform/world.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "platform/behaviour.h"
#include "platform/log.h"

namespace platform {

World::World(Engine& engine, const Time& time) : engine_(engine), time_(time), routines_(time) {}

World::~World() {
    // Marks directly instead of through destroy, so onDisable runs in deleteObject. The pending
    // flag has to be set by hand, because flushDestroys returns at once without it.
    for (SceneObject* o : objects_) o->pendingDestroy_ = true;
    destroysPending_ = true;
    flushDestroys();
}

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    auto* o = new SceneObject(*this, std::move(name));
    o->scene_ = currentScene_;
    objects_.push_back(o);
    ++lookupVersion_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // Under an inactive parent the new object starts inactive, so components added to it wait
        // for activeChanged to create them.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->persistent_ = parent->persistent_;
        o->scene_ = parent->scene_;
    }
    return o;
}

void World::beginCreationBatch() { ++batchDepth_; }

void World::endCreationBatch() {
    // Only the outermost end does the work: at depth 2 the first end leaves 1 and returns. An end
    // without a begin is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Every onCreate of the batch before any onEnable, so that enable hooks can
    // rely on their neighbours being created.
    std::vector<Component*> queue;
    // The queue is taken out first, so a hook that opens a batch of its own fills a fresh
    // createQueue_ and not the vector being walked.
    queue.swap(createQueue_);
    // A hook may delete objects at once, which would leave raw pointers in the queue dangling. The
    // reference of each owner is tested before its component is touched.
    std::vector<ObjectRef> owners;
    owners.reserve(queue.size());
    for (Component* c : queue) owners.emplace_back(&c->object());
    for (size_t i = 0; i < queue.size(); ++i) {
        if (!owners[i]) continue;
        Component& c = *queue[i];
        SceneObject& o = c.object();
        // Components on inactive objects are passed over here and created when activeChanged first
        // finds them live.
        if (c.created_ || !o.activeInHierarchy_ || o.pendingDestroy_) continue;
        create(c);
    }
    for (size_t i = 0; i < queue.size(); ++i)
        if (owners[i]) refreshLiveState(*queue[i]);
}

void World::componentAdded(Component& c) {
    if (batchDepth_ > 0) {
        createQueue_.push_back(&c);
        return;
    }
    refreshLiveState(c);
}

void World::create(Component& c) {
    // Set before onCreate, so a refresh triggered from inside that hook does not create the
    // component a second time.
    c.created_ = true;
    ++lookupVersion_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        const ClassInfo& info = b->classInfo();
        // A subclass that borrows its base's registration would lose the hooks only it overrides.
        if (typeid(*b) != info.type())
            log::error("registry", "a subclass of " + info.name() + " on '" + c.object().name() +
                                       "' has no PLATFORM_CLASS of its own; its frame hooks are " + info.name() + "'s");
        b->frameHooks_ = info.frameHooks();
        behaviours_.push_back(b);
        // Bit k selects list k: a mask of 5 puts the behaviour in lists 0 and 2. runFrameHook
        // picks its list by the same numbering.
        for (int k = 0; k < 3; ++k)
            if (b->frameHooks_ & (1u << k)) hooked_[k].push_back(b);
        startQueue_.push_back(b);
    }
    c.onCreate();
}

// Compares the wanted state with liveEnabled_ and calls a hook only on a difference, so repeated
// calls are harmless: two in a row on an enabled component give one onEnable. The flag changes
// before the hook runs, so a nested call sees the new state.
void World::refreshLiveState(Component& c) {
    SceneObject& o = c.object();
    const bool live = o.activeInHierarchy_ && !o.pendingDestroy_;
    if (live && !c.created_) {
        create(c);
        if (!o.activeInHierarchy_ || o.pendingDestroy_) return;  // onCreate deactivated or destroyed it
    }
    const bool shouldBeEnabled = live && c.enabled_ && c.created_;
    if (shouldBeEnabled && !c.liveEnabled_) {
        c.liveEnabled_ = true;
        c.onEnable();
    } else if (!shouldBeEnabled && c.liveEnabled_) {
        c.liveEnabled_ = false;
        c.onDisable();
    }
    // Depends on the object, not on the component's own switch: a behaviour that is merely
    // disabled keeps its routines, while deactivating or destroying its object stops them.
    if (!live && c.created_)
        if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stopAll(b);
}

void World::activeChanged(SceneObject& object) {
    ++lookupVersion_;
    // Collected as references before any hook runs, since a hook may delete objects further down
    // the list. Components are walked by index because a hook may add more.
    std::vector<ObjectRef> subtree{ObjectRef(&object)};
    object.forEachDescendant([&](SceneObject& o) { subtree.emplace_back(&o); }, true);
    for (const ObjectRef& ref : subtree) {
        SceneObject* o = ref.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (batchDepth_ > 0 && !c.created_) continue;  // the batch will create it
            refreshLiveState(c);
        }
    }
}

void World::enabledChanged(Component& c) {
    // The end of the batch reads enabled_ itself, so a component switched off before then gets
    // onCreate but no onEnable.
    if (batchDepth_ > 0 && !c.created_) return;
    refreshLiveState(c);
}

void World::destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_) return;
    std::vector<SceneObject*> subtree{object};
    object->forEachDescendant([&](SceneObject& o) { subtree.push_back(&o); }, true);
    // The whole subtree is marked before the first onDisable, so a hook that destroys another
    // member of it returns early.
    for (SceneObject* o : subtree) o->pendingDestroy_ = true;
    ++lookupVersion_;
    destroysPending_ = true;
    // Stop acting at once: bodies leave the physics world, sources fall silent.
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) refreshLiveState(*o->components_[i]);
}

void World::destroyImmediate(SceneObject* object) {
    destroy(object);
    // Flushes everything that is pending, not just this object.
    flushDestroys();
}

void World::dontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* r = object->root();
    if (r != object) log::warning("scene", "only a root object survives scene changes; keeping '" + r->name() + "'");
    r->persistent_ = true;
    r->forEachDescendant([](SceneObject& o) { o.persistent_ = true; }, true);
}

void World::destroySceneObjects() {
    for (SceneObject* o : objects_)
        if (!o->persistent_ && !o->parent_) destroy(o);
}

void World::warnUnknownName(const SceneObject& object, std::string_view name, std::string_view tag,
                            std::string_view message) {
    // Keyed by object and name only: a different message about the same name on the same object is
    // dropped. deleteObject erases the entry, so a later object at the same address warns afresh.
    std::vector<std::string>& warned = unknownNames_[&object];
    if (std::find(warned.begin(), warned.end(), name) != warned.end()) return;
    warned.emplace_back(name);
    log::warning(tag, message);
}

void World::deleteObject(SceneObject* o) {
    for (auto& c : o->components_) {
        // Objects that went through destroy were disabled there already; this catches those marked
        // by the destructor. A component that was never created gets no onDestroy.
        if (c->liveEnabled_) {
            c->liveEnabled_ = false;
            c->onDisable();
        }
        if (c->created_) c->onDestroy();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.forget(b);
    }
    unknownNames_.erase(o);
    delete o;
}

void World::flushDestroys() {
    if (!destroysPending_) return;
    // Cleared before any hook runs, so a destroy called from onDestroy sets it again and the last
    // line makes another pass.
    destroysPending_ = false;
    std::vector<SceneObject*> doomed;
    for (SceneObject* o : objects_)
        if (o->pendingDestroy_) doomed.push_back(o);
    if (doomed.empty()) return;
    ++lookupVersion_;
    auto isDoomed = [](SceneObject* o) { return o->pendingDestroy_; };
    // Every list is purged before the first delete, because the tests read the pending mark
    // through the object itself.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isDoomed), objects_.end());
    auto behaviourDoomed = [](Behaviour* b) { return b->object().pendingDestroy_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), behaviourDoomed), behaviours_.end());
    for (auto& v : hooked_) v.erase(std::remove_if(v.begin(), v.end(), behaviourDoomed), v.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), behaviourDoomed), startQueue_.end());
    createQueue_.erase(std::remove_if(createQueue_.begin(), createQueue_.end(),
                                      [](Component* c) { return c->object().pendingDestroy_; }),
                       createQueue_.end());
    // Detach the doomed subtrees from surviving parents, then delete children
    // before their parents.
    for (SceneObject* o : doomed) {
        // Only the top of a doomed subtree has a surviving parent. If A lives and its child B,
        // with child C, is doomed, B is cut from A and becomes a root; the walk below then deletes
        // C before B.
        if (o->parent_ && !o->parent_->pendingDestroy_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
            o->parent_ = nullptr;
        }
    }
    std::vector<SceneObject*> ordered;
    std::function<void(SceneObject*)> post = [&](SceneObject* o) {
        for (SceneObject* c : o->children_) post(c);
        ordered.push_back(o);
    };
    // Doomed children are reached through their parents; starting from them too would delete them
    // twice.
    for (SceneObject* o : doomed)
        if (!o->parent_) post(o);
    for (SceneObject* o : ordered) deleteObject(o);
    if (destroysPending_) flushDestroys();  // an onDestroy destroyed more
}

SceneObject* World::find(std::string_view name) const {
    for (SceneObject* o : objects_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (SceneObject* o : objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    // Asked every frame for the same few tags: the answer is kept while no
    // lookup can have changed.
    for (TagAnswer& a : tagAnswers_)
        if (a.tag == tag) {
            // A stale answer is rebuilt in place. Callers get a copy, so they may destroy or
            // create objects while walking it.
            if (a.version != lookupVersion_) {
                a.found.clear();
                for (SceneObject* o : objects_)
                    if (o->activeInHierarchy_ && o->tag_ == tag) a.found.push_back(o);
                a.version = lookupVersion_;
            }
            return a.found;
        }
    std::vector<SceneObject*> out;
    for (SceneObject* o : objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    // At most 16 tags are kept and none is evicted; further tags are scanned for on each call.
    if (tagAnswers_.size() < 16) tagAnswers_.push_back({std::string(tag), lookupVersion_, out});
    return out;
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : objects_)
        if (!o->parent_) out.push_back(o);
    return out;
}

void World::runStarts() {
    // Index loop: onStart may create objects whose behaviours join the queue and
    // start in this same pass.
    size_t kept = 0;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (b->started_ || b->object().pendingDestroy_) continue;
        if (!b->liveEnabled_) {
            // Behaviours not yet enabled move to the front and wait for a later pass. With A
            // disabled and B and C ready, A lands in slot 0 and the queue shrinks to 1. kept never
            // passes i, so no unvisited entry is overwritten.
            startQueue_[kept++] = b;
            continue;
        }
        b->started_ = true;
        b->onStart();
    }
    startQueue_.resize(kept);
}

void World::runFixedUpdates() { runFrameHook(kFixedUpdateHook, &Behaviour::onFixedUpdate); }
void World::runUpdates() { runFrameHook(kUpdateHook, &Behaviour::onUpdate); }
void World::runLateUpdates() { runFrameHook(kLateUpdateHook, &Behaviour::onLateUpdate); }

void World::runFrameHook(FrameHook hook, void (Behaviour::*fn)()) {
    // Only the behaviours whose class has this hook are walked; those added by
    // a hook wait for the next pass.
    const std::vector<Behaviour*>& list = hooked_[hook == kFixedUpdateHook ? 0 : hook == kUpdateHook ? 1 : 2];
    // The count is fixed up front, and entries are read by index because a hook that adds a
    // behaviour may reallocate the list. flushDestroys must not run inside this loop: it would
    // shorten the list below n.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b->started_ && b->liveEnabled_) (b->*fn)();
    }
}

}  // namespace platform
