// Owns every live scene object, runs their life-cycle hooks in the documented
// order, and keeps structural changes (destroys) out of the middle of a walk.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routine_scheduler.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace platform {

class Behaviour;
class Engine;

class World {
public:
    World(Engine& engine, const Time& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- creation
    // A new empty object (active, at the origin) under `parent` or as a root.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Objects and components made between begin and end get their onCreate
    // hooks together at the end, in creation order (scene and template loads).
    void beginCreationBatch();
    void endCreationBatch();
    bool inCreationBatch() const { return batchDepth_ > 0; }

    // ---- destruction
    // Marks the object and its descendants; they stop taking part in hooks and
    // physics at once and are deleted at the end of the frame.
    void destroy(SceneObject* object);
    // Deletes at once (tests, tear-down). Not during a walk of the hierarchy.
    void destroyImmediate(SceneObject* object);
    // The object (a root) is kept when another scene replaces the current one.
    void dontDestroyOnLoad(SceneObject* object);
    // Destroys every object that does not survive scene changes (at the end of the frame).
    void destroySceneObjects();
    // Deletes everything pending destruction.
    void flushDestroys();

    // The scene that newly created objects belong to.
    int currentScene() const { return currentScene_; }
    void setCurrentScene(int handle) { currentScene_ = handle; }

    // ---- lookups: objects active in the hierarchy, in creation order
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        for (SceneObject* o : objects_)
            if (o->activeInHierarchy() && !o->pendingDestroy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (SceneObject* o : objects_)
            if (o->activeInHierarchy() && !o->pendingDestroy_)
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    // Rises whenever what the lookups above can return may have changed (an
    // object or component taken in, a name or tag changed, an object
    // activated, deactivated or destroyed), so an answer may be kept while it
    // stays put.
    uint64_t lookupVersion() const { return lookupVersion_; }
    // Every live object, inactive ones included, in creation order.
    const std::vector<SceneObject*>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;

    // ---- data mistakes
    // Logs `message` as a warning the first time `object` uses the unknown
    // `name`, so a misspelling in scene data shows once, not every frame.
    void warnUnknownName(const SceneObject& object, std::string_view name, std::string_view tag,
                         std::string_view message);

    // ---- frame phases, called by the engine
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();

    // ---- used by SceneObject and Component
    void lookupsChanged() { ++lookupVersion_; }  // a name or tag changed
    void componentAdded(Component& component);
    void activeChanged(SceneObject& object);     // after its activeInHierarchy changed
    void enabledChanged(Component& component);

private:
    void create(Component& c);  // onCreate, and a behaviour joins the hooks
    void refreshLiveState(Component& c);
    void runFrameHook(FrameHook hook, void (Behaviour::*fn)());
    void deleteObject(SceneObject* object);

    Engine& engine_;
    const Time& time_;
    RoutineScheduler routines_;
    std::vector<SceneObject*> objects_;                  // owning, creation order
    std::vector<Behaviour*> behaviours_;                 // creation order
    std::vector<Behaviour*> hooked_[3];                  // those with a fixed, frame or late hook, creation order
    std::vector<Behaviour*> startQueue_;                 // waiting for onStart
    std::vector<Component*> createQueue_;                // waiting for the end of the batch
    std::unordered_map<const SceneObject*, std::vector<std::string>> unknownNames_;  // warned already
    int batchDepth_ = 0;
    uint64_t lookupVersion_ = 0;
    struct TagAnswer {
        std::string tag;
        uint64_t version;
        std::vector<SceneObject*> found;
    };
    mutable std::vector<TagAnswer> tagAnswers_;  // findAllWithTag's recent answers
    bool destroysPending_ = false;
    int currentScene_ = 0;
};

}  // namespace platform
