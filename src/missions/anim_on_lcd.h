// A display animation: a copy of one of a mission's display templates, played
// by its own animation state machine. Its clip's events call these operations:
// move onto the display content at the start, destroy itself at the end.
#pragma once

#include "platform/animation/animator.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace missions {

class Anim_On_LCD : public platform::Behaviour {
    PLATFORM_CLASS(Anim_On_LCD)
public:
    platform::ObjectRef obj_Manager;      // receives "Mission_Fail"; nothing sets it on a copy
    platform::Ref<platform::Animator> anim;  // the state machine on this object

    void onStart() override;

    // Destroys the animation's own object (its end; also the game start's clean-up).
    void DestoyAnimGameobject();
    // Stops a running playback, restarts a stopped one (game pause and resume).
    void Pause_Anim();
    // Becomes a child of "LCD_Content", when there is one, keeping its world placement.
    void MissionStartLCDMobile();
    void PlayAnimation() {}
    void StopAnimation() {}
    void Mission_End_Fail();

private:
    platform::Animator* animator();
};

}  // namespace missions
