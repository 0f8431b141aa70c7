// Reports where its object is, as an event line, every `interval` seconds of
// game time. Fixture scenes use it to make headless runs observable.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace platform {

class EventProbe : public Behaviour {
    PLATFORM_CLASS(EventProbe)
public:
    float interval = 0.5f;  // seconds between reports; 0 reports every frame
    std::string label;      // event field "probe"; the object's name when empty

    void onStart() override;
    void onUpdate() override;

private:
    void report();
    double nextReport_ = 0.0;
};

}  // namespace platform
