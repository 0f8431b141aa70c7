// The drain: a trigger volume below the flippers that reports every ball
// entering it to the game manager. A table may have several.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace table {

class Manager_Game;

class Pinball_TriggerForBall : public platform::Behaviour {
    PLATFORM_CLASS(Pinball_TriggerForBall)
public:
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<Manager_Game> gameManager;

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace table
