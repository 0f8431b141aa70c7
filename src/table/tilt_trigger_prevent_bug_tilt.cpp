/*
 * Passes b_Enable to the manager's NudgeEnable when a ball enters; leaving the zone does nothing
 * here, so the setting stays after the ball has gone.
 */
#include "table/tilt_trigger_prevent_bug_tilt.h"

#include "platform/class_builder.h"
#include "table/manager_game.h"
#include "table/trigger_body.h"

namespace table {

PLATFORM_REGISTER(Tilt_TriggerPreventBugTilt) {
    b.field("b_Enable", &Tilt_TriggerPreventBugTilt::b_Enable);
    b.field("obj_Game_Manager", &Tilt_TriggerPreventBugTilt::obj_Game_Manager);
    b.field("gameManager", &Tilt_TriggerPreventBugTilt::gameManager);
}

void Tilt_TriggerPreventBugTilt::onStart() {
    // Searched by name only when the scene leaves the object unset; with no manager found, balls
    // pass without effect.
    if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");
    if (obj_Game_Manager) gameManager = obj_Game_Manager->getComponent<Manager_Game>();
}

void Tilt_TriggerPreventBugTilt::onTriggerEnter(platform::Collider& other) {
    if (bodyObject(other).compareTag("Ball") && gameManager) gameManager->NudgeEnable(b_Enable);
}

}  // namespace table
