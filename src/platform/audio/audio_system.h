// Audio: sources, the master volume and the backend behind them.
#pragma once

#include "platform/time.h"

namespace platform {

class AudioSystem {
public:
    explicit AudioSystem(const Time& time) : time_(time) {}
    void endOfFrame(float unscaledDt);

private:
    const Time& time_;
};

}  // namespace platform
