// Asynchronous HTTP GET requests on libcurl. Transfers run on one worker thread;
// the engine polls once per frame on the main thread, and only then does a
// request's result become visible, so callers read it from their own frame code
// or routines without locking. No frame ever waits on the network: every
// transfer has a connect and a total time-out, and a response is bounded in size.
//
// A request lives as long as its WebRequest handle: dropping the handle (its
// behaviour or routine went away) cancels the transfer, and nothing calls back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct WebRequestOptions {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 15.0;
    size_t maxResponseBytes = 1 << 20;
    // Texts never shown in an error text (access codes carried in the address):
    // each occurrence reads "***" instead.
    std::vector<std::string> secrets;
};

class WebRequests;

class WebRequest {
public:
    struct State;
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& o) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool valid() const { return state_ != nullptr; }
    // The result has arrived (seen at the engine's poll); an invalid request is done.
    bool isDone() const;
    // Transport error, refused HTTP status, time-out or oversized response; empty on success.
    const std::string& error() const;
    const std::string& text() const;
    long status() const;  // HTTP status, 0 when none arrived
    // Stops the transfer; the request stays not done forever.
    void cancel();

private:
    std::shared_ptr<State> state_;
};

class WebRequests {
public:
    WebRequests();
    ~WebRequests();  // cancels what is in flight and joins the worker
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a GET of an http or https address; any other address completes with an error at the next poll.
    WebRequest get(std::string url, WebRequestOptions options = {});
    // Main thread, once per frame: hands finished transfers to their requests.
    void poll();
    // Transfers still running or waiting (tests).
    size_t inFlight() const;

    // The address with every secret replaced by "***".
    static std::string mask(std::string_view text, const std::vector<std::string>& secrets);
    // Percent-encodes all but letters, digits and "-._~" (so " " and "/" are escaped).
    static std::string escape(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
