// Command-line options of the `pinball` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;             // no window, silent audio, fixed frame time
    float dt = 1.0f / 60.0f;           // seconds per frame in headless runs
    std::optional<int> scene;          // build index: 0 front end, 1 and 2 tables
    std::string sceneFile;             // any scene file (fixtures, authoring)
    std::optional<int64_t> frames;     // stop after this many frames
    std::optional<double> seconds;     // stop after this much time
    std::string script;                // scripted input file
    uint64_t seed = 1;                 // the one random generator
    std::string dataDir;               // settings store and log; default: the XDG data folder
    bool events = false;               // notable events as JSON lines on stdout
    std::string screenshot;            // write a PNG of the last frame drawn to this file
    bool showFps = false;              // frame-time overlay from the start
    bool noInterface = false;          // draw no canvases (pictures of a table)
    bool autoplay = false;             // the built-in player presses the table's keys
    int autoplayTilt = 0;              // ... and over-nudges on every Nth ball (0: never)
    int width = 1280;                  // window size
    int height = 720;
    bool fullscreen = false;
    std::optional<int> quality;        // graphics quality: 0 low, 1 medium, 2 high (kept in the settings)
    bool help = false;
    std::string record;                // write the run's replay to this file
    std::string replay;                // play this replay instead of live input
    std::optional<int> replayBest;     // play the best game kept for this build index
    std::optional<bool> advertsReady;  // the advert service has adverts to show (default: it has)
    std::string advertResult;          // every advert ends so: "finished", "skipped" or "failed"
    std::optional<float> advertSeconds;  // how long an advert card stays
    // Given on the command line (a replay brings its own).
    bool seedGiven = false, dtGiven = false, sizeGiven = false;
};

// Parses argv into `out`. Returns false with a one-line `error` for an unknown
// option, a missing or malformed value, or a contradiction.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The --help text.
std::string usage();

}  // namespace app
