/*
 * Runs coroutines and delayed calls by name, stepped once per frame phase. start() stores a
 * coroutine in entries_ and runs it to its first wait; its promise then says what it waits for,
 * and resumeFrame() or resumeEndOfFrame() picks it up by id once that is met. A routine can start
 * another while it runs, so running_ counts nested resumes, and stopped entries are only flagged
 * until the count is back at 0, when compact() destroys and erases them. Delayed calls sit in
 * invocations_, a separate list that runInvokes() checks against the same clock.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace platform {

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    // The awaited routine becomes a routine of its own; the awaiting one waits
    // for it by id. A child that ends without waiting lets the parent go on at once.
    promise_type& parent = awaiting.promise();
    RoutineScheduler* scheduler = parent.scheduler;
    if (!scheduler) return false;
    // start() has already run the child to its first wait when it returns. Id 0 means the child
    // has ended, so the parent's wait kind is set only for a child that is still running.
    parent.waitRoutine = scheduler->start(parent.owner, std::move(*this)).id;
    if (parent.waitRoutine == 0) return false;
    parent.wait = WaitKind::Routine;
    return true;
}

// At time 2.0 a wait of 0.5 gives resumeAt 2.5. isReady() also asks for a later frame, so a wait
// of 0 seconds or less still lasts until the next frame.
void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Routine::promise_type& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.resumeAt = (p.clock ? p.clock->time : 0.0) + static_cast<double>(seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    h.promise().clock = &time_;
    h.promise().owner = owner;
    h.promise().wait = WaitKind::None;
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.name = std::move(name);
    e.handle = h;
    e.suspendedFrame = time_.frameCount;
    // The entry goes in before the first resume so that the body can be found and stopped while it
    // runs. The id is copied out because resume() may move or erase the entry.
    entries_.push_back(std::move(e));
    const uint64_t id = entries_.back().id;
    resume(entries_.size() - 1);
    return isRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    const uint64_t id = entries_[index].id;
    h.promise().wait = WaitKind::None;
    ++running_;
    h.resume();  // may start or stop routines: entries_ can grow, indices stay valid
    --running_;
    // Growth of entries_ during the resume would leave an older pointer dangling, so the entry is
    // looked up again by id.
    Entry* e = find(id);
    if (!e) return;
    e->suspendedFrame = time_.frameCount;
    // The coroutine is suspended again at this point, so its frame can be destroyed, whether it
    // ended or was stopped while running.
    if (h.done() || e->stopped) {
        h.destroy();
        e->handle = {};
        e->stopped = true;
    }
    if (running_ == 0) compact();
}

bool RoutineScheduler::isReady(const Entry& e) const {
    const Routine::promise_type& p = e.handle.promise();
    switch (p.wait) {
        case WaitKind::None: return true;
        // A routine suspended in frame 10 is ready from frame 11 on, even if this phase runs later
        // in frame 10.
        case WaitKind::NextFrame: return time_.frameCount > e.suspendedFrame;
        case WaitKind::Seconds: return time_.frameCount > e.suspendedFrame && time_.time >= p.resumeAt;
        case WaitKind::Routine: return !isRunning(RoutineHandle{p.waitRoutine});
        // Left for resumeEndOfFrame(), which tests for this kind itself.
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::resumeFrame() {
    // Each routine resumes at most once per phase; routines started during the
    // phase have already run up to their first wait.
    std::vector<uint64_t> ready;
    for (const Entry& e : entries_)
        if (!e.stopped && e.handle && isReady(e)) ready.push_back(e.id);
    // A resume can stop a routine further down the list or compact entries_, so each id is looked
    // up afresh.
    for (uint64_t id : ready) {
        Entry* e = find(id);
        if (!e || e->stopped || !e->handle) continue;
        if (e->handle.promise().wait == WaitKind::Routine && isRunning(RoutineHandle{e->handle.promise().waitRoutine}))
            continue;
        resume(static_cast<size_t>(e - entries_.data()));
    }
    // A parent whose child finished during this phase resumes in the same phase.
    bool again = true;
    // If A waits for B and B for C, the end of C resumes B, and the end of B then resumes A. The
    // scan restarts after each resume because entries_ may have changed.
    while (again) {
        again = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.stopped || !e.handle || e.handle.promise().wait != WaitKind::Routine) continue;
            if (isRunning(RoutineHandle{e.handle.promise().waitRoutine})) continue;
            resume(i);
            again = true;
            break;
        }
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    std::vector<uint64_t> ready;
    for (const Entry& e : entries_)
        if (!e.stopped && e.handle && e.handle.promise().wait == WaitKind::EndOfFrame) ready.push_back(e.id);
    for (uint64_t id : ready) {
        Entry* e = find(id);
        if (e && !e->stopped && e->handle) resume(static_cast<size_t>(e - entries_.data()));
    }
    compact();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e || e->stopped) return;
    // Only a flag while a routine is running; its frame may be on the call stack. A child it waits
    // for is an entry of its own and keeps running.
    e->stopped = true;
    if (running_ == 0) compact();
}

void RoutineScheduler::stopNamed(const Behaviour* owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.name == name) e.stopped = true;
    if (running_ == 0) compact();
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (running_ == 0) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && !e->stopped && e->handle;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.stopped && e.handle; }));
}

void RoutineScheduler::compact() {
    // A routine that is running right now (it stopped itself) is destroyed when
    // it next suspends, in resume().
    for (Entry& e : entries_) {
        if (e.stopped && e.handle && running_ == 0) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (running_ == 0)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                       entries_.end());
}

RoutineScheduler::Entry* RoutineScheduler::find(uint64_t id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(uint64_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void RoutineScheduler::invoke(Behaviour* owner, std::string op, float delay, float repeatRate) {
    Invocation inv;
    inv.owner = owner;
    inv.op = std::move(op);
    inv.due = time_.time + static_cast<double>(delay < 0.0f ? 0.0f : delay);
    inv.repeatRate = repeatRate;
    invocations_.push_back(std::move(inv));
}

void RoutineScheduler::cancelInvoke(const Behaviour* owner, std::string_view op) {
    for (Invocation& inv : invocations_)
        if (inv.owner == owner && (op.empty() || inv.op == op)) inv.cancelled = true;
}

bool RoutineScheduler::isInvoking(const Behaviour* owner, std::string_view op) const {
    for (const Invocation& inv : invocations_)
        if (!inv.cancelled && inv.owner == owner && (op.empty() || inv.op == op)) return true;
    return false;
}

void RoutineScheduler::runInvokes() {
    // Calls made from inside an invoked operation join the list and are seen
    // from the next frame on.
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled || time_.time < invocations_[i].due) continue;
        Behaviour* owner = invocations_[i].owner;
        // Copied, as the operation may add calls and so reallocate invocations_.
        const std::string op = invocations_[i].op;
        if (invocations_[i].repeatRate > 0.0f) {
            // Steps from the due time, not from now: due 1.0 and rate 0.5 at time 2.2 calls once
            // and leaves due at 1.5, so missed calls are made up one per frame.
            invocations_[i].due += invocations_[i].repeatRate;
        } else {
            // Set before the call, so isInvoking() no longer counts this one while the operation
            // runs.
            invocations_[i].cancelled = true;
        }
        owner->callOperation(op, {});
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](const Invocation& inv) { return inv.cancelled; }),
                       invocations_.end());
}

void RoutineScheduler::forget(const Behaviour* owner) {
    // Entries and calls hold the owner as a raw pointer, so its routines are flagged against
    // further resumes and its calls are dropped.
    stopAll(owner);
    cancelInvoke(owner);
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](const Invocation& inv) { return inv.cancelled; }),
                       invocations_.end());
}

}  // namespace platform
