/*
 * At start the zone finds the rig, and each entering ball then hands the rig this zone's FocusCam.
 * Leaving sends nothing.
 */
#include "cameras/focus_cam_enter_exit.h"

#include "cameras/camera_smooth_follow.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cameras {

PLATFORM_REGISTER(FocusCamEnterExit) {
    b.field("cam", &FocusCamEnterExit::cam);
    b.field("FocusCam", &FocusCamEnterExit::FocusCam);
}

void FocusCamEnterExit::onStart() {
    if (platform::SceneObject* pivot = find("Pivot_Cam")) cam = pivot->getComponent<CameraSmoothFollow>();
}

void FocusCamEnterExit::onTriggerEnter(platform::Collider& other) {
    platform::RigidBody* body = other.attachedRigidBody();
    // The collider that entered may sit on a different object from its body, so the body's object
    // is tested first.
    const platform::SceneObject& owner = body ? body->object() : other.object();
    if (!owner.compareTag("Ball")) return;
    if (CameraSmoothFollow* rig = cam.get()) rig->FocusCam(FocusCam);
}

}  // namespace cameras
