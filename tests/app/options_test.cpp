/*
 * Checks the command-line parser from both sides: argument lists that must fill an Options object
 * with the right values, and lists that must be refused with a message naming the problem. Every
 * call gets its arguments as a plain list without the program name, and writes to an Options and
 * an error string owned by the test. The accepted lists also show which options may be combined,
 * which the refused pairs complete.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// One refused command line. The list needs at least one argument, because the first one labels a
// failure.
struct BadCase {
    std::vector<std::string> args;
    std::string fragment;  // part of the expected message
};

TEST(Options, ParsesEveryOption) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--headless", "--scene", "1", "--frames", "120", "--seconds", "2.5", "--script",
                                   "in.txt", "--seed", "42", "--data-dir", "/tmp/x", "--events", "--dt", "0.01",
                                   "--autoplay"},
                                  o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 1);
    EXPECT_EQ(o.frames, 120);
    // The value is optional, so it is dereferenced here; an absent --seconds stays distinct from
    // any number.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.script, "in.txt");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.events);
    // 0.01 has no exact binary form, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(o.dt, 0.01f);
    EXPECT_TRUE(o.autoplay);
    // A default object has it off, so the true above comes from the flag.
    EXPECT_FALSE(app::Options{}.autoplay);
    // Plain --autoplay leaves the tilt count at 0; a count given on the command line starts at 1.
    EXPECT_EQ(o.autoplayTilt, 0);

    // No --autoplay in this list: --autoplay-tilt has to switch it on by itself.
    app::Options tilting;
    ASSERT_TRUE(app::parseOptions({"--autoplay-tilt", "3"}, tilting, err)) << err;
    EXPECT_TRUE(tilting.autoplay) << "the tilting player is the built-in player";
    EXPECT_EQ(tilting.autoplayTilt, 3);

    // A replay may go with options on how the run is shown or how long it lasts; those that would
    // change the game itself, such as --seed or --dt, are refused in the next test.
    app::Options replaying;
    ASSERT_TRUE(app::parseOptions({"--replay", "r.replay", "--headless", "--events", "--seconds", "3"}, replaying, err))
        << err;
    EXPECT_EQ(replaying.replay, "r.replay");
    app::Options best;
    ASSERT_TRUE(app::parseOptions({"--replay-best", "1", "--size", "800x600"}, best, err)) << err;
    EXPECT_EQ(best.replayBest, 1);
    // Recording accepts a scene and a seed, unlike replaying.
    app::Options recording;
    ASSERT_TRUE(app::parseOptions({"--record", "out.replay", "--scene", "1", "--seed", "4"}, recording, err)) << err;
    EXPECT_EQ(recording.record, "out.replay");
    app::Options adverts;
    ASSERT_TRUE(app::parseOptions({"--adverts", "not-ready", "--advert-result", "skipped", "--advert-seconds", "1.5"},
                                  adverts, err))
        << err;
    // Three states: unset, ready and not ready. Comparing with false fails on an unset value too.
    EXPECT_EQ(adverts.advertsReady, false);
    EXPECT_EQ(adverts.advertResult, "skipped");
    EXPECT_FLOAT_EQ(*adverts.advertSeconds, 1.5f);
    EXPECT_FALSE(app::Options{}.advertsReady.has_value());
    EXPECT_FALSE(recording.quality) << "without --quality the stored quality stands";
    // The same numbers the settings store keeps for the qualities.
    const std::pair<const char*, int> qualities[] = {{"low", 0}, {"medium", 1}, {"high", 2}};
    for (const auto& q : qualities) {
        app::Options o2;
        ASSERT_TRUE(app::parseOptions({"--quality", q.first}, o2, err)) << err;
        EXPECT_EQ(o2.quality, q.second) << q.first;
    }
}

TEST(Options, RejectsBadInputWithOneClearMessage) {
    // Several rows sit on an edge. "--seed --headless" must not swallow the next option as its
    // value. 1e-30 is above 0 but under the smallest step of 0.0001. 99999999999 does not fit a
    // 32-bit int. "nan" and "inf" are read as numbers by the standard conversions, and nan makes
    // every ordered comparison false, so a bare "not above 0" test written as x <= 0 would let it
    // through.
    const std::vector<BadCase> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--scene"}, "needs a value"},
        {{"--scene", "x"}, "build index"},
        {{"--scene", "-1"}, "build index"},
        {{"--frames", "1.5"}, "whole number"},
        {{"--seconds", "abc"}, "seconds"},
        {{"--dt", "0"}, "above 0"},
        {{"--seed", "--headless"}, "needs a value"},
        {{"--scene", "1", "--scene-file", "a.json"}, "cannot be used together"},
        {{"--size", "800"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--quality", "ultra"}, "--quality needs low, medium or high, not 'ultra'"},
        {{"--quality", "Low"}, "--quality needs low, medium or high"},
        {{"--quality"}, "needs a value"},
        {{"--headless", "--screenshot", "a.png"}, "needs a window"},
        {{"--autoplay-tilt", "0"}, "at least 1"},
        {{"--autoplay-tilt", "x"}, "at least 1"},
        {{"--script", ""}, "--script needs a value"},
        {{"--scene-file", ""}, "--scene-file needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--dt", "1e-30"}, "at least 0.0001"},
        {{"--dt", "nan"}, "above 0"},
        {{"--scene", "99999999999"}, "build index"},
        {{"--seed", "-1"}, "whole number"},
        {{"--seconds", "inf"}, "seconds"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--record", ""}, "--record needs a value"},
        {{"--replay-best", "x"}, "build index"},
        {{"--replay", "a", "--replay-best", "1"}, "--replay and --replay-best cannot be used together"},
        {{"--replay", "a", "--script", "s"}, "--replay and --script cannot be used together"},
        {{"--replay-best", "1", "--scene", "1"}, "--replay-best and --scene cannot be used together"},
        {{"--replay", "a", "--seed", "3"}, "--replay and --seed cannot be used together"},
        {{"--replay", "a", "--autoplay"}, "--replay and --autoplay cannot be used together"},
        {{"--replay", "a", "--record", "b"}, "--replay and --record cannot be used together"},
        {{"--replay", "a", "--dt", "0.1"}, "--replay and --dt cannot be used together"},
        {{"--adverts", "maybe"}, "'ready' or 'not-ready'"},
        {{"--advert-result", "won"}, "'finished', 'skipped' or 'failed'"},
        {{"--advert-seconds", "0"}, "above 0"},
        {{"--advert-seconds", "nan"}, "above 0"},
        {{"--advert-seconds", "1000"}, "at most 600"},
    };
    // Options and message start fresh for each case, so a message left by an earlier one cannot
    // satisfy the search.
    for (const auto& c : cases) {
        app::Options o;
        std::string err;
        EXPECT_FALSE(app::parseOptions(c.args, o, err)) << c.args[0];
        // Only a part of the message is matched, so the wording around it can change without
        // touching the table.
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    }
}

}  // namespace
