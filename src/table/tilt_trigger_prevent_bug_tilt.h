// A touch-nudge zone: a ball entering it switches touch nudging on or off.
// Tables put an enabling zone where a newly served ball enters play.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace table {

class Manager_Game;

class Tilt_TriggerPreventBugTilt : public platform::Behaviour {
    PLATFORM_CLASS(Tilt_TriggerPreventBugTilt)
public:
    bool b_Enable = false;  // what touch nudging becomes
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<Manager_Game> gameManager;

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace table
