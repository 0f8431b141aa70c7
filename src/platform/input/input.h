// The input model (keys by name, named buttons and axes, touches, screen).
#pragma once

#include "platform/time.h"

namespace platform {

class Input {
public:
    void beginFrame(const Time& time);
    void endFrame();
};

}  // namespace platform
