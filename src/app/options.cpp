/*
 * Turns the argument list into an Options in two passes. The loop takes one option at a time, with
 * its value if it needs one, and checks that value on its own; the checks after the loop look at
 * combinations, so the order of options on the command line does not matter. The first problem
 * ends the parsing with one message. Limits that depend on the scene list or on files are left to
 * checkOptions() in program.cpp.
 */
#include "app/options.h"

#include "app/graphics_quality.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Accepts `text` only when the whole of it is a number: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for T. An unsigned T also
// refuses "-1". `out` may already be changed on failure ("12x" leaves 12), so callers parse into a
// local and copy it once it has passed.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// The --dt message spells this limit out as 0.0001; change both together.
constexpr float kMinDt = 1e-4f;

}  // namespace

// Written by hand, apart from the parser: a new option needs a line here and a branch in
// parseOptions(). The defaults named here repeat the initialisers in Options.
std::string usage() {
    return "usage: pinball [options]\n"
           "  --headless          no window and no sound; frames advance by --dt\n"
           "  --dt SECONDS        frame time of a headless run (default 1/60)\n"
           "  --scene N           start the scene with build index N (0 front end, 1 and 2 tables)\n"
           "  --scene-file FILE   start any scene file (fixtures, authoring)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --script FILE       play scripted input from FILE\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --data-dir DIR      folder of the settings store and log (default: XDG data folder)\n"
           "  --events            print notable events as JSON lines on stdout\n"
           "  --screenshot FILE   write a PNG of the last frame drawn (needs a window)\n"
           "  --show-fps          show the frame-time overlay (F3 toggles it)\n"
           "  --no-interface      draw the 3D view only, no menus or display (table pictures)\n"
           "  --autoplay          the built-in player starts games, plunges and flips\n"
           "  --autoplay-tilt N   the built-in player also tilts the table on every Nth ball\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 toggles it)\n"
           "  --quality Q         graphics quality: low, medium or high (kept for later runs)\n"
           "  --record FILE       write the run's replay to FILE\n"
           "  --replay FILE       play a replay (with a window or headless)\n"
           "  --replay-best N     play the best game kept for the scene with build index N\n"
           "  --adverts STATE     the advert service is 'ready' (default) or 'not-ready'\n"
           "  --advert-result R   every advert ends 'finished', 'skipped' or 'failed'\n"
           "  --advert-seconds S  how long an advert card stays (default 5)\n"
           "  --help              show this text\n";
}

// `out` is filled as the options come, so after a false return it holds a part of them and must
// not be used. An option given twice keeps its last value.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. A following "--..." counts as a missing value: "--record --headless" is an
        // error, not a file named --headless. A single dash passes, so "-5" reaches the number
        // checks.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--events") {
            out.events = true;
        } else if (a == "--show-fps") {
            out.showFps = true;
        } else if (a == "--no-interface") {
            out.noInterface = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--quality") {
            if (!value(v)) return false;
            const auto q = parseGraphicsQuality(v);
            // Kept as the enum's integer; runWindowed() casts it back.
            if (q) out.quality = static_cast<int>(*q);
            else {
                error = "--quality needs low, medium or high, not '" + v + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails
            // because "600x2" is not wholly a number. runWindowed() holds a replay's recorded
            // screen to the same 64 to 16384.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not '" + v + "'";
                return false;
            }
            out.width = w;
            out.height = h;
            // Tells a typed size from the default, so that a replay's recorded screen replaces
            // only the default.
            out.sizeGiven = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            // from_chars also reads "nan" and "inf". A nan fails every comparison, so the test
            // below is written as a negated >=, which refuses it; the upper limit refuses
            // infinity.
            float dt = 0;
            // Below a tenth of a millisecond a run of --seconds would never end.
            if (!parseNumber(v, dt) || !(dt >= kMinDt) || dt > 1.0f) {
                error = "--dt needs a frame time in seconds above 0 (at least 0.0001) and at most 1, not '" + v + "'";
                return false;
            }
            out.dt = dt;
            out.dtGiven = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            int n = 0;
            // Only the sign is checked here; checkOptions() compares the index with the build
            // list.
            if (!parseNumber(v, n) || n < 0) {
                error = "--scene needs a build index (0, 1 or 2), not '" + v + "'";
                return false;
            }
            out.scene = n;
        } else if (a == "--autoplay-tilt") {
            if (!value(v)) return false;
            int n = 0;
            if (!parseNumber(v, n) || n < 1) {
                error = "--autoplay-tilt needs a number of balls of at least 1, not '" + v + "'";
                return false;
            }
            // Turns the built-in player on by itself, so with a replay the conflict is reported
            // under the name --autoplay.
            out.autoplay = true;
            out.autoplayTilt = n;
        } else if (a == "--scene-file") {
            if (!value(out.sceneFile)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            int64_t n = 0;
            // 0 is allowed: the run then ends before its first frame.
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            // An infinite limit would never be reached, so it is refused along with nan and
            // negative numbers.
            if (!parseNumber(v, s) || !(s >= 0.0) || !std::isfinite(s)) {
                error = "--seconds needs a number of seconds, not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t n = 0;
            if (!parseNumber(v, n)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
            // Even "--seed 1", equal to the default, counts as given and so clashes with a replay.
            out.seedGiven = true;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--replay") {
            if (!value(out.replay)) return false;
        } else if (a == "--replay-best") {
            if (!value(v)) return false;
            int n = 0;
            if (!parseNumber(v, n) || n < 0) {
                error = "--replay-best needs a build index (1 or 2), not '" + v + "'";
                return false;
            }
            out.replayBest = n;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--adverts") {
            if (!value(v)) return false;
            if (v != "ready" && v != "not-ready") {
                error = "--adverts needs 'ready' or 'not-ready', not '" + v + "'";
                return false;
            }
            // Stays empty without the option, and the advert service then keeps its own state.
            out.advertsReady = v == "ready";
        } else if (a == "--advert-result") {
            // Goes straight into `out` before its check, which is harmless because a refused value
            // ends the parsing.
            if (!value(out.advertResult)) return false;
            if (out.advertResult != "finished" && out.advertResult != "skipped" && out.advertResult != "failed") {
                error = "--advert-result needs 'finished', 'skipped' or 'failed', not '" + out.advertResult + "'";
                return false;
            }
        } else if (a == "--advert-seconds") {
            if (!value(v)) return false;
            float s = 0;
            if (!parseNumber(v, s) || !(s > 0.0f) || s > 600.0f) {
                error = "--advert-seconds needs a number of seconds above 0 and at most 600, not '" + v + "'";
                return false;
            }
            out.advertSeconds = s;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Only runWindowed() has pixels to read back, so a headless run could never write the picture.
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs a window; drop --headless (use Xvfb where there is no display)";
        return false;
    }
    // For an optional this tests presence, not value: "--replay-best 0" counts as given.
    if (!out.replay.empty() && out.replayBest) {
        error = "--replay and --replay-best cannot be used together";
        return false;
    }
    if (!out.replay.empty() || out.replayBest) {
        // The replay gives the scene, the seed, the input and each frame's time.
        const std::string what = out.replay.empty() ? "--replay-best" : "--replay";
        // The order decides which clash is named: a replay with both --dt and --seed reports
        // --seed, which stands earlier.
        const std::pair<bool, const char*> given[] = {
            {out.scene.has_value(), "--scene"}, {!out.sceneFile.empty(), "--scene-file"},
            {!out.script.empty(), "--script"},  {out.autoplay, "--autoplay"},
            {out.seedGiven, "--seed"},          {out.dtGiven, "--dt"},
            {!out.record.empty(), "--record"}};
        for (const auto& [isGiven, name] : given)
            if (isGiven) {
                error = what + " and " + name + " cannot be used together (the replay gives the scene, seed and input)";
                return false;
            }
    }
    if (out.scene && !out.sceneFile.empty()) {
        error = "--scene and --scene-file cannot be used together";
        return false;
    }
    return true;
}

}  // namespace app
