/*
 * Sends scores to a web leaderboard and reads its list back, each with one request run as a
 * routine. onCreate loads the settings from which both addresses are built. A successful upload
 * starts a download, and a successful download is parsed into highscoresList and handed to the
 * DisplayHighscores on the same object. AddNewHighscore is static and reaches the component
 * through instance, so its callers need no reference.
 */
#include "leaderboards/highscores.h"

#include <charconv>

#include "leaderboards/display_highscores.h"
#include "platform/application.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/net/web_requests.h"

namespace leaderboards {

Highscores* Highscores::instance = nullptr;

PLATFORM_REGISTER(Highscores) {
    b.op("DownloadHighscores", &Highscores::DownloadHighscores);
    b.op("DownloadHighscoresFromDatabase", &Highscores::DownloadHighscoresFromDatabase);
    b.op("FormatHighscores", &Highscores::FormatHighscores);
}

void Highscores::onCreate() {
    instance = this;
    highscoreDisplay = object().getComponent<DisplayHighscores>();
    const std::filesystem::path dir = engine().app().dataDir();
    // Without a data directory there is no file to read, and settings_ keeps its default values.
    if (dir.empty()) return;
    std::vector<std::string> problems;
    settings_ = WebLeaderboardSettings::read(dir / WebLeaderboardSettings::fileName, problems);
    for (const std::string& p : problems) platform::log::warning("web", p);
}

void Highscores::onDestroy() {
    // A newer component may have taken over instance, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void Highscores::AddNewHighscore(std::string username, int score) {
    // With no component alive the score is dropped without a message.
    if (instance) instance->startRoutine(instance->UploadNewHighscore(std::move(username), score), "UploadNewHighscore");
}

void Highscores::DownloadHighscores() { startRoutine("DownloadHighscoresFromDatabase"); }

std::string Highscores::addAddress(std::string_view username, int score) const {
    // The name is one piece of the path, hence the escape: a raw "/" in it would shift the score
    // that follows.
    return settings_.address + "/lb/" + settings_.privateCode + "/add/" + platform::WebRequests::escape(username) +
           "/" + std::to_string(score);
}

std::string Highscores::listAddress() const { return settings_.address + "/lb/" + settings_.publicCode + "/pipe/"; }

namespace {

platform::WebRequestOptions optionsOf(const WebLeaderboardSettings& s) {
    platform::WebRequestOptions o;
    o.connectTimeoutSeconds = s.connectTimeoutSeconds;
    o.totalTimeoutSeconds = s.timeoutSeconds;
    o.maxResponseBytes = 256 * 1024;
    o.secrets = {s.privateCode};
    return o;
}

}  // namespace

// username is taken by value because the coroutine outlives the call: its own copy lasts across
// the waits, where a reference could dangle.
platform::Routine Highscores::UploadNewHighscore(std::string username, int score) {
    if (!settings_.configured()) {
        platform::log::warning("web", "Error uploading: the web high-score list is not configured");
        co_return;
    }
    platform::WebRequest request = engine().web().get(addAddress(username, score), optionsOf(settings_));
    while (!request.isDone()) co_await platform::NextFrame{};
    if (!request.error().empty()) {
        platform::log::warning("web", "Error uploading: " + request.error());
        co_return;
    }
    platform::log::info("web", "Upload Successful");
    DownloadHighscores();
}

platform::Routine Highscores::DownloadHighscoresFromDatabase() {
    if (!settings_.configured()) co_return;
    platform::WebRequest request = engine().web().get(listAddress(), optionsOf(settings_));
    while (!request.isDone()) co_await platform::NextFrame{};
    // After a failed request highscoresList and the panel keep what they had.
    if (!request.error().empty()) {
        platform::log::warning("web", "Error Downloading: " + request.error());
        co_return;
    }
    FormatHighscores(request.text());
    platform::EventLog& events = engine().events();
    if (events.wanted()) events.emit("web_list", {{"entries", highscoresList.size()}});
    if (highscoreDisplay) highscoreDisplay->OnHighscoresDownloaded(highscoresList);
}

std::vector<Highscore> Highscores::parseList(std::string_view text) {
    std::vector<Highscore> list;
    size_t start = 0;
    // The "<=" lets a text that ends in a newline run one last, empty line, which is skipped;
    // start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        std::string_view field = line.substr(bar + 1);
        // Without a second "|" find gives npos and substr keeps the whole rest, so "Ann|120" and
        // "Ann|120|35" both give 120.
        field = field.substr(0, field.find('|'));
        int score = 0;
        const auto [at, ec] = std::from_chars(field.data(), field.data() + field.size(), score);
        // The whole field must be used up: "12x" stops at the x, and a number too large for int
        // sets ec, so both lines are skipped.
        if (field.empty() || ec != std::errc() || at != field.data() + field.size()) continue;
        list.push_back({std::string(line.substr(0, bar)), score});
    }
    return list;
}

void Highscores::FormatHighscores(std::string text) {
    highscoresList = parseList(text);
    for (const Highscore& h : highscoresList) platform::log::info("web", h.username + ": " + std::to_string(h.score));
}

}  // namespace leaderboards
