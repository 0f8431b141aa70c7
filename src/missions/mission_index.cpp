/*
 * Registers the mission number and its getter under their string names.
 */
#include "missions/mission_index.h"

#include "platform/class_builder.h"

namespace missions {

PLATFORM_REGISTER(MissionIndex) {
    b.field("mission_Index", &MissionIndex::mission_Index);
    b.op("F_index", &MissionIndex::F_index);
}

}  // namespace missions
