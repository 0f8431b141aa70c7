// The advertising service: a local one of our own. An advert is a full-screen
// "house" card that the scene authors (see AdvertCard); it stays for a few
// seconds with a skip control, and its result (finished, skipped or failed)
// reaches the caller on the main thread, in the frame after the card closes.
// Readiness and the result can be set for tests and from the command line.
// Like a phone's advert service there is one for the program, kept across
// scenes; every new engine starts it afresh and runs its clock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Advertising {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    using ResultCallback = std::function<void(ShowResult)>;

    void initialize(std::string gameId, bool testMode);
    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    // An empty placement is the default one.
    bool isReady(std::string_view placement = {}) const;
    // Shows the card; a placement that is not ready fails at once (reported
    // in the next frame), and so does a show while another card is up.
    void show(std::string_view placement = {}, ResultCallback done = {});

    // ---- the card on screen
    bool showing() const { return showing_; }
    const std::string& placement() const { return placement_; }
    float secondsLeft() const { return left_; }
    void skip();  // the card's skip control

    // Runs the card's clock and delivers results; the engine calls it every frame.
    void update(float unscaledDt);

    // ---- for tests and the command line
    void setReady(bool ready) { readyAll_ = ready; }
    void setReady(std::string_view placement, bool ready) { ready_[std::string(placement)] = ready; }
    // Every advert that is shown ends with this result instead of finishing.
    void setForcedResult(std::optional<ShowResult> result) { forced_ = result; }
    void setCardSeconds(float seconds) { cardSeconds_ = seconds > 0.0f ? seconds : cardSeconds_; }
    float cardSeconds() const { return cardSeconds_; }
    int shown() const { return shown_; }

    static const char* name(ShowResult r);
    static std::optional<ShowResult> parseResult(std::string_view text);

private:
    void finish(ShowResult r);

    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    bool readyAll_ = true;
    std::map<std::string, bool, std::less<>> ready_;
    std::optional<ShowResult> forced_;
    float cardSeconds_ = 5.0f;

    bool showing_ = false;
    std::string placement_;
    float left_ = 0.0f;
    ResultCallback done_;
    // A result waiting for the next update, with its callback.
    std::optional<ShowResult> pending_;
    ResultCallback pendingDone_;
    int shown_ = 0;
};

// The program's advertising service.
Advertising& advertising();

}  // namespace platform
