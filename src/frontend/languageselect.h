// Switches the two language markers.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace frontend {

class Languageselect : public platform::Behaviour {
    PLATFORM_CLASS(Languageselect)
public:
    platform::ObjectRef kulkabuton1, kulkabuton2;

    void PL();
    void ENG();
};

}  // namespace frontend
