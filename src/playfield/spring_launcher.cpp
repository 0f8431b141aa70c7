#include "playfield/spring_launcher.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(Spring_Launcher) {
    b.field("_GetButton", &Spring_Launcher::_GetButton);
    b.field("Activate", &Spring_Launcher::Activate);
    b.field("b_Timer", &Spring_Launcher::b_Timer);
    b.field("Ball_ExitThePlunger", &Spring_Launcher::Ball_ExitThePlunger);
    b.field("b_Tilt", &Spring_Launcher::b_Tilt);
    b.op("F_InputGetButton", &Spring_Launcher::F_InputGetButton);
    b.op("F_Activate", &Spring_Launcher::F_Activate);
    b.op("F_Desactivate", &Spring_Launcher::F_Desactivate);
    b.op("Tilt_Mode", &Spring_Launcher::Tilt_Mode);
    b.op("F_Activate_After_Tilt", &Spring_Launcher::F_Activate_After_Tilt);
}

}  // namespace playfield
