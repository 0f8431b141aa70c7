/*
 * Free functions through which the playfield parts reach their listeners, the score, the event
 * log, the physics and the sound. They keep no state of their own, and an unset object, component
 * or clip leads to no action or a plain true or false, so parts can pass their optional scene
 * fields unchecked.
 */
#include "playfield/playfield_common.h"

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "table/manager_game.h"

namespace playfield {

void sendHitReport(const std::vector<platform::ObjectRef>& listeners, const std::string& functionToCall, int index) {
    for (const platform::ObjectRef& listener : listeners)
        if (platform::SceneObject* o = listener.get()) o->sendMessage(functionToCall, index);
}

void countAndScore(const platform::ObjectRef& managerObject, const platform::Ref<table::Manager_Game>& manager,
                   int points) {
    // With either one missing, neither the bonus hit nor the points are counted, so the two stay
    // in step.
    if (!managerObject || !manager) return;
    manager->F_Mode_BONUS_Counter();
    manager->Add_Score(points);
}

void emitEvent(const platform::Component& self, std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& log = self.engine().events();
    // The check spares only the emit; the caller has already built the fields by then.
    if (log.wanted()) log.emit(type, fields);
}

void sendTo(const platform::ObjectRef& target, std::string_view operation) {
    if (platform::SceneObject* o = target.get()) o->sendMessage(operation);
}

void sendTo(const platform::Component* component, std::string_view operation) {
    if (component) component->object().sendMessage(operation);
}

platform::SceneObject* ownerOf(platform::Collider& collider) {
    // A collider on a child object thus leads to the body's object, which is where the spinner
    // lane looks for the ball's tag.
    if (platform::RigidBody* rb = collider.attachedRigidBody()) return &rb->object();
    return &collider.object();
}

bool isBall(const platform::SceneObject* object) { return object && object->compareTag(kBallTag); }

bool hitsPlungerTouchArea(platform::World& world, const platform::Vec2& screen) {
    platform::Camera* camera = platform::Camera::main(world);
    if (!camera) return false;
    platform::RaycastHit hit;
    if (!world.engine().physics().raycast(camera->screenPointToRay(screen), 100.0f, hit, platform::kAllLayers, true))
        return false;
    // The name comes from the collider's own object before the hit's, so a touch area that is part
    // of a larger body can still be recognised.
    const std::string& name = hit.collider ? hit.collider->object().name() : hit.object->name();
    return name == "Mobile_Collider" || name == "Mobile_Collider_zl";
}

void playOneShot(platform::AudioSource* source, const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    if (source && clip) source->playOneShot(clip, volume);
}

// A missing source counts as silent.
bool isSilent(const platform::AudioSource* source) { return !source || !source->isPlaying(); }

}  // namespace playfield
