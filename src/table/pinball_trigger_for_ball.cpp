/*
 * Hands the scene object of each ball that enters the volume to the manager's gamePlay, through a
 * reference looked up at start.
 */
#include "table/pinball_trigger_for_ball.h"

#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "table/manager_game.h"
#include "table/trigger_body.h"

namespace table {

PLATFORM_REGISTER(Pinball_TriggerForBall) {
    b.field("obj_Game_Manager", &Pinball_TriggerForBall::obj_Game_Manager);
    b.field("gameManager", &Pinball_TriggerForBall::gameManager);
}

void Pinball_TriggerForBall::onStart() {
    // A manager object set in the scene data wins; the search by name is only the fallback when
    // that field is empty.
    if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");
    if (obj_Game_Manager) gameManager = obj_Game_Manager->getComponent<Manager_Game>();
}

void Pinball_TriggerForBall::onTriggerEnter(platform::Collider& other) {
    platform::SceneObject& body = bodyObject(other);
    if (body.compareTag("Ball") && gameManager) gameManager->gamePlay(&body);
}

}  // namespace table
