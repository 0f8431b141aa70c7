/*
 * Runs HTTP GETs through one libcurl multi handle on a worker thread and hands the results to
 * request handles on the main thread. A request passes from the waiting list to the worker, then
 * as a result into the finished list, and poll() copies it into the state its handle reads. One
 * mutex guards those lists, the running count and the stop flag, while the worker's active
 * transfers need no lock. The state is shared, so a handle may be dropped while the worker still
 * holds its transfer. Cancelling only sets an atomic flag, and the worker does the curl cleanup.
 */
#include "platform/net/web_requests.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

struct WebRequest::State {
    std::atomic<bool> cancelled{false};  // set on the main thread, read by the worker
    // Written only by the main thread, at the poll.
    bool done = false;
    std::string error;
    std::string text;
    long status = 0;
};

namespace {

struct Result {
    std::string error;
    std::string text;
    long status = 0;
};

// curl keeps raw pointers to this object and its error buffer, so it must not move in memory while
// the transfer runs. Lists therefore hold it by unique_ptr: moving the pointer leaves the address
// alone.
struct Transfer {
    std::shared_ptr<WebRequest::State> state;
    std::string url;
    WebRequestOptions options;
    CURL* easy = nullptr;
    std::string body;
    bool oversized = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly the limit passes. With a limit of 1048576 and 1048000 bytes stored, a
    // chunk of 1000 would make 1049000, so it is refused whole. The flag lets resultOf name the
    // size instead of curl's general write error.
    if (t->body.size() + n > t->options.maxResponseBytes) {
        t->oversized = true;
        return 0;  // curl stops the transfer
    }
    t->body.append(data, n);
    return n;
}

void curlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isWebAddress(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

struct WebRequests::Impl {
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> waiting;  // not yet handed to curl
    std::vector<std::pair<std::shared_ptr<WebRequest::State>, Result>> finished;
    size_t running = 0;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;

    // Call with the mutex held, so that two callers cannot both create the thread. The worker's
    // first step takes the same mutex and so waits until the caller lets go.
    void start() {
        if (worker.joinable()) return;
        worker = std::thread([this] { run(); });
    }

    void finish(std::unique_ptr<Transfer> t, Result r) {
        std::lock_guard lock(mutex);
        if (running) --running;
        // Checked here to drop an unwanted result early; poll() checks again because the handle
        // can still go away while the result is queued.
        if (!t->state->cancelled) finished.emplace_back(t->state, std::move(r));
    }

    // Must run before the easy handle is cleaned up, since the status is read from it. A status of
    // 404 gives the error "HTTP/1.1 404" and leaves the text empty, but the status itself is kept.
    // Errors are masked last because curl's own message may quote parts of the address.
    Result resultOf(Transfer& t, CURLcode code) {
        Result r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.oversized || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "response larger than " + std::to_string(t.options.maxResponseBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            while (!r.error.empty() && (r.error.back() == '\n' || r.error.back() == ' ')) r.error.pop_back();
        } else if (r.status >= 400) {
            r.error = "HTTP/1.1 " + std::to_string(r.status);
        }
        if (r.error.empty()) r.text = std::move(t.body);
        r.error = WebRequests::mask(r.error, t.options.secrets);
        return r;
    }

    void run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Taking the whole list in one swap keeps the lock short: the curl setup below
                // runs without holding up get() on the main thread.
                fresh.swap(waiting);
            }
            for (auto& t : fresh) {
                t->easy = curl_easy_init();
                if (!t->easy) {
                    Result r;
                    r.error = "could not start the request";
                    finish(std::move(t), std::move(r));
                    continue;
                }
                CURL* e = t->easy;
                curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                // Keeps curl from using signals for time-outs, which is not safe in a program with
                // several threads.
                curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
                // Redirects are not followed: a 302 ends the transfer and, being below 400,
                // arrives without an error and with its own status.
                curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
                curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                                 static_cast<long>(t->options.connectTimeoutSeconds * 1000.0));
                // 15.0 seconds become 15000 ms. The cast cuts off fractions and curl takes 0 as no
                // limit, so the option must be at least 0.001 for the transfer to stay bounded.
                curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->options.totalTimeoutSeconds * 1000.0));
                // Refuses a response by the size the server announces; writeBody counts the bytes
                // that really arrive when no size is given.
                curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                 static_cast<curl_off_t>(t->options.maxResponseBytes));
                curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
                curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
                curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
                curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
                curl_multi_add_handle(multi, e);
                active.push_back(std::move(t));
            }
            // Cancelled transfers stop at once.
            for (auto it = active.begin(); it != active.end();) {
                // This runs before curl_multi_perform, so a request cancelled while it was still
                // waiting is removed before anything is sent.
                if ((*it)->state->cancelled) {
                    curl_multi_remove_handle(multi, (*it)->easy);
                    curl_easy_cleanup((*it)->easy);
                    {
                        std::lock_guard lock(mutex);
                        if (running) --running;
                    }
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Both values are copied out first because curl invalidates the message once its
                // handle is removed from the multi handle.
                CURL* e = msg->easy_handle;
                const CURLcode code = msg->data.result;
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if ((*it)->easy != e) continue;
                    std::unique_ptr<Transfer> t = std::move(*it);
                    // Invalidates the iterator, which is why the loop must leave through the break
                    // below.
                    active.erase(it);
                    Result r = resultOf(*t, code);
                    curl_multi_remove_handle(multi, e);
                    curl_easy_cleanup(e);
                    t->easy = nullptr;
                    finish(std::move(t), std::move(r));
                    break;
                }
            }
            // Sleeps until a socket is ready, a wake-up (new request, cancel, stop) or 50 ms.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 200 : 50, nullptr);
        }
        // On stop, unfinished transfers are dropped without a result. Their easy handles must
        // leave the multi handle before the destructor frees it.
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
    }
};

WebRequest::~WebRequest() { cancel(); }

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        // The old request has to be cancelled first; merely replacing the pointer would let its
        // transfer run on with nobody to read it.
        cancel();
        state_ = std::move(o.state_);
    }
    return *this;
}

bool WebRequest::isDone() const { return !state_ || state_->done; }

const std::string& WebRequest::error() const {
    // An empty handle has no string to refer to, so a static one stands in. Otherwise the
    // reference points into the shared state and should not be kept after the handle is dropped.
    static const std::string none;
    return state_ ? state_->error : none;
}

const std::string& WebRequest::text() const {
    static const std::string none;
    return state_ ? state_->text : none;
}

long WebRequest::status() const { return state_ ? state_->status : 0; }

void WebRequest::cancel() {
    if (state_ && !state_->done) state_->cancelled = true;
    state_.reset();
}

WebRequests::WebRequests() : impl_(std::make_unique<Impl>()) {
    curlOnce();
    impl_->multi = curl_multi_init();
}

// The order matters: set the flag, wake the worker from its sleep, join it, and only then free the
// multi handle it was using.
WebRequests::~WebRequests() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

WebRequest WebRequests::get(std::string url, WebRequestOptions options) {
    auto state = std::make_shared<WebRequest::State>();
    if (!isWebAddress(url) || !impl_->multi) {
        Result r;
        r.error = "not an http or https address: " + mask(url, options.secrets);
        std::lock_guard lock(impl_->mutex);
        // A refused address takes the same way as a real result, so the caller sees it at the next
        // poll(). It starts no worker and is not counted as in flight.
        impl_->finished.emplace_back(state, std::move(r));
        return WebRequest(state);
    }
    auto t = std::make_unique<Transfer>();
    t->state = state;
    t->url = std::move(url);
    t->options = std::move(options);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->waiting.push_back(std::move(t));
        ++impl_->running;
        impl_->start();
    }
    // A wake-up sent before the worker goes to sleep is not lost: curl makes the next
    // curl_multi_poll return at once.
    curl_multi_wakeup(impl_->multi);
    return WebRequest(state);
}

void WebRequests::poll() {
    std::vector<std::pair<std::shared_ptr<WebRequest::State>, Result>> done;
    {
        std::lock_guard lock(impl_->mutex);
        done.swap(impl_->finished);
    }
    for (auto& [state, result] : done) {
        if (state->cancelled) continue;
        state->error = std::move(result.error);
        state->text = std::move(result.text);
        state->status = result.status;
        // Results are written here, on the thread that reads them, so the handle's getters need no
        // lock.
        state->done = true;
    }
}

size_t WebRequests::inFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->running;
}

std::string WebRequests::mask(std::string_view text, const std::vector<std::string>& secrets) {
    std::string out(text);
    for (const std::string& s : secrets) {
        // An empty text matches at every position, so the loop below would insert stars without
        // end.
        if (s.empty()) continue;
        // The search goes on behind the three stars just written. A secret of "*" would otherwise
        // find its own replacement again and never finish.
        for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 3)) out.replace(at, s.size(), "***");
    }
    return out;
}

std::string WebRequests::escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, as isalnum and the table index need. "/"
    // is 0x2F: the high half gives "2" and the low half 15 gives "F", so it becomes "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
