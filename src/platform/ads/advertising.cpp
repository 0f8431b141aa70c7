/*
 * Runs one advert at a time as a small state machine driven by the update clock. A shown card
 * counts down until it runs out or is skipped; either way its result is parked with its callback,
 * and a later update delivers it. Until then no other advert can start.
 */
#include "platform/ads/advertising.h"

#include <utility>

namespace platform {

Advertising& advertising() {
    static Advertising service;
    return service;
}

void Advertising::initialize(std::string gameId, bool testMode) {
    initialized_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
}

bool Advertising::isReady(std::string_view placement) const {
    if (showing_) return false;
    const auto it = ready_.find(placement);
    // A placement's own entry wins over the general switch, in both directions.
    return it != ready_.end() ? it->second : readyAll_;
}

void Advertising::show(std::string_view placement, ResultCallback done) {
    if (!isReady(placement) || pending_) {
        // Reported like any other result: later, on the main thread.
        if (!pending_) {
            pending_ = ShowResult::Failed;
            pendingDone_ = std::move(done);
        } else if (done) {
            done(ShowResult::Failed);
        }
        return;
    }
    showing_ = true;
    placement_ = std::string(placement);
    left_ = cardSeconds_;
    done_ = std::move(done);
    ++shown_;
}

void Advertising::skip() {
    if (showing_) finish(ShowResult::Skipped);
}

void Advertising::finish(ShowResult r) {
    showing_ = false;
    left_ = 0.0f;
    // The forced result replaces a skip as well as a normal finish.
    pending_ = forced_ ? *forced_ : r;
    pendingDone_ = std::move(done_);
    done_ = nullptr;
}

void Advertising::update(float unscaledDt) {
    if (pending_) {
        const ShowResult r = *pending_;
        // The callback and result are moved out and cleared before the call, so the callback may
        // itself show another advert.
        ResultCallback done = std::move(pendingDone_);
        pending_.reset();
        pendingDone_ = nullptr;
        if (done) done(r);
        // An advert started by the callback keeps its full time until the next update.
        return;
    }
    if (!showing_) return;
    left_ -= unscaledDt;
    if (left_ <= 0.0f) finish(ShowResult::Finished);
}

const char* Advertising::name(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "failed";
}

std::optional<Advertising::ShowResult> Advertising::parseResult(std::string_view text) {
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
        if (text == name(r)) return r;
    return std::nullopt;
}

}  // namespace platform
