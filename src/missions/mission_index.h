// A mission's number, unique per table; -1 stands for no mission.
#pragma once

#include "platform/behaviour.h"

namespace missions {

class MissionIndex : public platform::Behaviour {
    PLATFORM_CLASS(MissionIndex)
public:
    int mission_Index = 0;

    int F_index() const { return mission_Index; }
};

}  // namespace missions
