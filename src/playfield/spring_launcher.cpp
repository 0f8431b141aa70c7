#include "playfield/spring_launcher.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(Spring_Launcher) {
    b.field("_GetButton", &Spring_Launcher::_GetButton);
    b.op("F_InputGetButton", &Spring_Launcher::F_InputGetButton);
}

}  // namespace playfield
