/*
 * Emits the object's position to the engine's event log once at start, then from the frame update
 * whenever scaled game time reaches the next due moment.
 */
#include "platform/debug/event_probe.h"

#include <cmath>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene_object.h"

namespace platform {

PLATFORM_REGISTER(EventProbe) {
    b.field("interval", &EventProbe::interval);
    b.field("label", &EventProbe::label);
}

void EventProbe::onStart() {
    nextReport_ = time().time;
    report();
}

void EventProbe::onUpdate() {
    // The 1e-9 slack lets a frame still report when its summed time falls a hair short.
    if (time().time + 1e-9 < nextReport_) return;
    report();
}

void EventProbe::report() {
    // Millimetre rounding keeps the lines short; runs repeat bit for bit anyway.
    auto round3 = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    const Vec3 p = object().position();
    engine().events().emit("probe", {{"probe", label.empty() ? object().name() : label},
                                     {"position", {round3(p.x), round3(p.y), round3(p.z)}}});
    // Counted from now, not from the missed due time, so a late frame gives one report instead of
    // a burst.
    nextReport_ = time().time + static_cast<double>(interval);
}

}  // namespace platform
