// Collects the warning and error lines logged while it lives ("tag: message"),
// with stderr muted so expected errors keep test output readable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        platform::log::setStderr(false);
        platform::log::setObserver(&LogCapture::observe, this);
    }
    ~LogCapture() {
        platform::log::setObserver(nullptr, nullptr);
        platform::log::setStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    static void observe(platform::LogLevel level, std::string_view tag, std::string_view message, void* user) {
        if (level >= platform::LogLevel::Warning)
            static_cast<LogCapture*>(user)->lines_.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines_;
};

}  // namespace testing_support
