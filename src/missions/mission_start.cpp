#include "missions/mission_start.h"

#include "platform/class_builder.h"

namespace missions {

PLATFORM_REGISTER(Mission_Start) {
    b.field("_GetButton", &Mission_Start::_GetButton);
    b.op("F_InputGetButton", &Mission_Start::F_InputGetButton);
}

}  // namespace missions
