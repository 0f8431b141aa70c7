// The lamp list of a free-standing lamp group (a scene object tagged
// "Leds_Groups"), handed to the group's player before the first frame.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace lamps {

class Manager_Grp_Leds : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Grp_Leds)
public:
    std::vector<platform::ObjectRef> obj_Led;  // the group's lamps, in pattern order

    void onStart() override;
};

}  // namespace lamps
