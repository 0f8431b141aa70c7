// The table asks for rumble where a player feels the game: the flipper striking
// the ball, a bumper, a tilt warning and the tilt. Played on the small rules
// table with a script, the pulses are caught at the engine's rumble output.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_manager.h"
#include "support/fixture_config.h"
#include "table/rumble_feel.h"

namespace {

using platform::RumblePulse;

struct Caught : platform::RumbleOutput {
    std::vector<RumblePulse> pulses;
    void rumble(const RumblePulse& p) override { pulses.push_back(p); }
    int count(const RumblePulse& kind) const {
        int n = 0;
        for (const RumblePulse& p : pulses) n += p.low == kind.low && p.high == kind.high && p.seconds == kind.seconds;
        return n;
    }
};

TEST(TableRumble, HitsAndTheTiltAreFeltShortAndLight) {
    platform::EngineConfig config = testing_support::fixtureConfig();
    config.seed = 5;
    platform::Engine engine(config);
    auto script = std::make_unique<platform::ScriptedInput>();
    std::string error;
    // Start, plunge (the ball meets the bumper), flip it up, then nudge three times quickly: a warning, the tilt.
    ASSERT_TRUE(script->parse("0.5 key tap return\n2.0 key down return\n2.55 key up return\n"
                              "6.55 key down left shift\n6.85 key up left shift\n"
                              "7.0 key tap r\n7.1 key tap r\n7.2 key tap r\n7.3 key tap r\n",
                              "game.txt", error))
        << error;
    engine.input().setBackend(std::move(script));
    Caught caught;
    engine.input().setRumbleOutput(&caught);
    ASSERT_TRUE(engine.scenes().loadSceneNow("rules_table.json").empty());
    engine.runFor(9.0, 1.0f / 60.0f);
    engine.input().setRumbleOutput(nullptr);

    EXPECT_GE(caught.count(table::rumble_feel::kBumperHit), 1);
    EXPECT_GE(caught.count(table::rumble_feel::kFlipperHit), 1);
    EXPECT_EQ(caught.count(table::rumble_feel::kTiltWarning), 1);
    EXPECT_EQ(caught.count(table::rumble_feel::kTilt), 1);
    for (const RumblePulse& p : caught.pulses) {
        EXPECT_LE(p.seconds, 0.4f) << "short";
        EXPECT_LE(std::max(p.low, p.high), 0.6f) << "light";
    }
}

}  // namespace
