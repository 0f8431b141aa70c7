// A mission's pause switch, reduced to what the game manager calls: the
// mission pause and the table pause toggle.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace missions {

class Pause_Mission : public platform::Behaviour {
    PLATFORM_CLASS(Pause_Mission)
public:
    bool Pause = false;
    std::vector<platform::ObjectRef> Led;  // the mission's lamps; its combined list when empty

    void Start_Pause_Mission();
    void Stop_Pause_Mission();
    bool Return_Pause() const { return Pause; }
    // Toggles the mission's lamp player, then tells the mission.
    void Pause_Game();
    // The mission hands over its combined lamp list before the first frame.
    void Init_Obj_Pause_Mission(std::vector<platform::ObjectRef> tmp_obj_Led) {
        if (Led.empty()) Led = std::move(tmp_obj_Led);
    }
};

}  // namespace missions
