// A door sliding along its local x axis, which the holes open and close: open
// it travels to `endPosition`, closed back to 0. Each speed drives the
// movement opposite to its name, as the tables are tuned.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class movingObject : public platform::Behaviour {
    PLATFORM_CLASS(movingObject)
public:
    bool Mode_Pause = false;
    bool b_openDoor = false;  // true after closeDoor(), false after openDoor()
    float endPosition = 1.0f;
    float currentPos = 0.0f;  // the door's tracked x, from 0 whatever the scene says
    float speed_Open = 1.0f;   // drives the way back to 0
    float speed_Close = 1.0f;  // drives the way out to endPosition

    void openDoor() { b_openDoor = false; }
    void closeDoor() { b_openDoor = true; }
    void Pause_Anim() { Mode_Pause = !Mode_Pause; }

    void onUpdate() override;
};

}  // namespace playfield
