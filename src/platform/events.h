// Notable events as one JSON line each on stdout (--events), for tests and
// tools that watch a headless run.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/time.h"

namespace platform {

class EventLog {
public:
    EventLog(bool enabled, const Time& time) : enabled_(enabled), time_(time) {}

    bool enabled() const { return enabled_; }
    // Someone listens: the events are printed or observed.
    bool wanted() const { return enabled_ || observer_ != nullptr; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Prints {"t": <scaled time>, "frame": n, "event": type, ...fields}.
    void emit(std::string_view type, const nlohmann::json& fields = nlohmann::json::object());

    // Every emitted event is also handed to this observer (tests).
    void setObserver(std::function<void(const nlohmann::json&)> observer) { observer_ = std::move(observer); }

private:
    bool enabled_;
    const Time& time_;
    std::function<void(const nlohmann::json&)> observer_;
};

}  // namespace platform
