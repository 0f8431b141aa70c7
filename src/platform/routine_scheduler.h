// Runs timed routines and delayed / repeated calls by name for the world.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/arg.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace platform {

class Behaviour;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns a handle (empty
    // when it finished without waiting).
    RoutineHandle start(Behaviour* owner, Routine routine, std::string name = {});
    void stop(RoutineHandle handle);
    void stopNamed(const Behaviour* owner, std::string_view name);
    void stopAll(const Behaviour* owner);
    bool isRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    // Calls operation `op` of `owner` after `delay` seconds, then every
    // `repeatRate` seconds when that is above 0.
    void invoke(Behaviour* owner, std::string op, float delay, float repeatRate = -1.0f);
    void cancelInvoke(const Behaviour* owner, std::string_view op = {});  // empty: all of owner's
    bool isInvoking(const Behaviour* owner, std::string_view op = {}) const;

    // Frame phases.
    void runInvokes();        // delayed calls that are due
    void resumeFrame();       // routines waiting one frame, for seconds, or on a finished routine
    void resumeEndOfFrame();  // routines waiting for the end of the frame
    void forget(const Behaviour* owner);  // the owner is being deleted

private:
    struct Entry {
        uint64_t id = 0;
        Behaviour* owner = nullptr;
        std::string name;
        Routine::Handle handle;
        uint64_t suspendedFrame = 0;
        bool stopped = false;
    };
    struct Invocation {
        Behaviour* owner = nullptr;
        std::string op;
        double due = 0.0;
        float repeatRate = -1.0f;
        bool cancelled = false;
    };

    void resume(size_t index);
    bool isReady(const Entry& e) const;
    void compact();
    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Invocation> invocations_;
    uint64_t nextId_ = 1;
    int running_ = 0;  // nesting depth of resumes, to defer compaction
};

}  // namespace platform
