/*
 * Merges the clock, the event type and the caller's fields into one JSON object for the observer
 * and stdout.
 */
#include "platform/events.h"

#include <cmath>
#include <cstdio>

namespace platform {

void EventLog::emit(std::string_view type, const nlohmann::json& fields) {
    if (!enabled_ && !observer_) return;
    nlohmann::json line = nlohmann::json::object();
    // Rounded so that runs with the same seed print the same text.
    line["t"] = std::round(time_.time * 10000.0) / 10000.0;
    line["frame"] = time_.frameCount;
    line["event"] = type;
    // Copied last, so a caller's field named like a standard one replaces it.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (observer_) observer_(line);
    if (enabled_) {
        const std::string text = line.dump();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed per line so a reader on a pipe sees events as they happen.
        std::fflush(stdout);
    }
}

}  // namespace platform
