// A trigger zone that points the rig at one of its focus views while the ball
// is in this part of the table; a zone with -1 gives the view back.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace cameras {

class CameraSmoothFollow;

class FocusCamEnterExit : public platform::Behaviour {
    PLATFORM_CLASS(FocusCamEnterExit)
public:
    platform::Ref<CameraSmoothFollow> cam;  // the rig on "Pivot_Cam"
    int FocusCam = 0;                       // index into the rig's focus views, or -1

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace cameras
