// The OpenAL Soft output on its "null" driver (mixes in real time, no
// hardware), and the fall-back to the silent output when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_backend.h"
#include "support/log_capture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

// Plays short generated square waves through the OpenAL backend and judges the result by
// wall-clock time, since its voices move on by themselves between calls. The tests drive the
// backend directly by voice id, then through an engine and its sources, and last ask for a device
// that does not exist. Waits for a state go through the fixture's polling helper, which gives up
// after a limit instead of hanging. The tone built here flips sign every 25 samples of the
// interleaved buffer, so a mono clip of 0.2 s is 4410 samples at about 441 Hz.
std::shared_ptr<AudioClip> toneOf(float seconds, int channels = 1) {
    const int frequency = 22050;
    const auto frames = static_cast<size_t>(seconds * frequency);
    std::vector<int16_t> pcm(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i / 25) % 2 ? 8000 : -8000);
    return std::make_shared<AudioClip>("tone", channels, frequency, std::move(pcm));
}

class OpenAlTest : public ::testing::Test {
protected:
    // Must be set before the library's first call in this process.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    // Runs `step` every few milliseconds until `done` or `limit` of real time passed.
    template <class Done, class Step>
    static Clock::duration waitUntil(Done done, Step step, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // Running into the limit just ends the loop, so callers must check the condition again
        // afterwards. The result is the real time spent, which can exceed the limit by one step
        // and one sleep.
        const auto begin = Clock::now();
        while (!done() && Clock::now() - begin < limit) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Clock::now() - begin;
    }
};

using testing_support::LogCapture;

}  // namespace

TEST_F(OpenAlTest, VoicePlaysInRealTimeAndFallsSilent) {
    std::string error;
    auto out = openOpenAlBackend("", error);
    ASSERT_TRUE(out) << error;
    EXPECT_STREQ(out->name(), "openal");
    out->setListenerGain(0.5f);

    for (int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        const VoiceId v = out->start(toneOf(0.2f, channels), VoiceSettings{0.7f, 1.0f, false});
        ASSERT_NE(v, 0u);
        EXPECT_FALSE(out->isFinished(v));
        const auto took = waitUntil([&] { return out->isFinished(v); }, [&] { out->advance(0.005f); });
        EXPECT_TRUE(out->isFinished(v));
        // Half the clip's length leaves slack for timing, yet still catches a voice that ends as
        // soon as it starts.
        EXPECT_GE(took, std::chrono::milliseconds(100)) << "a 0.2 s clip cannot end at once";
        EXPECT_FLOAT_EQ(out->position(v), 0.0f);
    }
}

TEST_F(OpenAlTest, PauseHoldsTheVoiceAndStopEndsIt) {
    std::string error;
    auto out = openOpenAlBackend("", error);
    ASSERT_TRUE(out) << error;
    const VoiceId v = out->start(toneOf(0.3f), VoiceSettings{1.0f, 1.0f, true});
    ASSERT_NE(v, 0u);
    // The empty step works because the position moves on without advance. Waiting past 0.05 s
    // ensures the voice has really moved before it is held.
    waitUntil([&] { return out->position(v) > 0.05f; }, [] {});
    out->pause(v);
    const float held = out->position(v);
    // 400 ms is longer than the 0.3 s clip. As the voice loops, isFinished would stay false even
    // if it ran on, so the position check is what proves the hold: a running voice would be about
    // 0.1 s further round the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(out->isFinished(v));
    EXPECT_FLOAT_EQ(out->position(v), held);
    out->resume(v);
    out->setPitch(v, 2.0f);
    out->setGain(v, 0.2f);
    // At pitch 2 these 400 ms cover about 0.8 s of sound, more than two passes, so a voice that
    // did not loop would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(out->isFinished(v)) << "looping";
    out->setLoop(v, false);
    waitUntil([&] { return out->isFinished(v); }, [&] { out->advance(0.005f); });
    EXPECT_TRUE(out->isFinished(v));

    // A 5 s clip cannot have run out by now, so the finished state must come from stop.
    const VoiceId w = out->start(toneOf(5.0f), VoiceSettings{});
    out->stop(w);
    EXPECT_TRUE(out->isFinished(w));
    out->stop(w);  // stale ids are ignored
    out->setGain(w, 1.0f);
    EXPECT_TRUE(out->isFinished(12345));
}

TEST_F(OpenAlTest, ManyOneShotsShareThePoolAndFreedClipsLeaveIt) {
    std::string error;
    auto out = openOpenAlBackend("", error);
    ASSERT_TRUE(out) << error;
    int started = 0;
    {
        LogCapture log;
        // A start that finds no room returns 0 and is not counted. The clips last 2 s so that
        // early voices still hold their places while later ones ask.
        for (int i = 0; i < 100; ++i) started += out->start(toneOf(2.0f), VoiceSettings{}) != 0;
        EXPECT_EQ(log.lines().size(), 1u) << "one warning for a full pool, not one per drop";
    }
    EXPECT_GE(started, 32);
    EXPECT_LT(started, 100);
    out->advance(0.0f);  // the clips are held by the playing voices only
    out.reset();         // tears down sources and buffers while some still play
}

TEST_F(OpenAlTest, EngineWithSoundPlaysSourcesThroughTheDevice) {
    EngineConfig config;
    config.headless = false;
    Engine engine(config);
    ASSERT_STREQ(engine.audio().backendName(), "openal");
    SceneObject* o = engine.world().createObject("speaker");
    auto* s = o->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = toneOf(0.15f);
    s->play();
    s->playOneShot(toneOf(0.1f), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    waitUntil([&] { return !s->isPlaying(); }, [&] { engine.runFrame(0.005f); });
    EXPECT_FALSE(s->isPlaying());

    // A looping clip has no end of its own, so the silence below can come from the deactivation
    // alone.
    s->loop = true;
    s->play();
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivated: silent at once";
}

TEST_F(OpenAlTest, MissingDeviceFallsBackToSilenceWithOneLogLine) {
    // The capture must exist before the device is opened, or the line logged while opening would
    // be missed.
    LogCapture log;
    auto out = AudioSystem::openDevice("no such device");
    ASSERT_TRUE(out);
    EXPECT_STREQ(out->name(), "silent");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("audio: no sound device named 'no such device'"), std::string::npos)
        << log.lines()[0];

    // The game keeps running and keeps time.
    AudioSystem audio(std::move(out));
    EXPECT_TRUE(audio.isSilent());
    const VoiceId v = audio.backend().start(toneOf(0.5f), VoiceSettings{});
    // 29 frames make about 0.483 s, just short of the 0.5 s clip; the 30th reaches its end.
    for (int i = 0; i < 29; ++i) audio.endOfFrame(1.0f / 60.0f);
    EXPECT_FALSE(audio.backend().isFinished(v));
    audio.endOfFrame(1.0f / 60.0f);
    EXPECT_TRUE(audio.backend().isFinished(v));
}
