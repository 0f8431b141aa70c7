// Sources on the silent output: playback keeps time exactly as a device would,
// so game logic that waits for a sound to end runs the same headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Runs an engine in fixed steps of a sixtieth of a second and counts frames, so that the length of
// a sound becomes an exact number. A test makes a source with the fixture, starts it, runs frames
// and then asks the source for its state or the silent backend for its voices. Voices move at the
// end of a frame, after the updates, and changed source fields reach them at that same point. A
// sound started between frames therefore gets the whole of the next frame: 0.5 s ends after 30 of
// them.
constexpr float kFrame = 1.0f / 60.0f;

// Adding 0.5 before the cast rounds to the nearest sample, so a product that lands just below a
// whole number does not lose one. At the default 1000 Hz a sample is a millisecond: 0.5 s gives
// 500 zero samples.
std::shared_ptr<AudioClip> clipOf(float seconds, int frequency = 1000, const std::string& name = "tone") {
    const auto frames = static_cast<size_t>(seconds * static_cast<float>(frequency) + 0.5f);
    return std::make_shared<AudioClip>(name, 1, frequency, std::vector<int16_t>(frames, 0));
}

// Counts the frames on which its source reports playing, as game logic would see it.
class SilenceWatcher : public Behaviour {
    PLATFORM_CLASS(SilenceWatcher)
public:
    AudioSource* source = nullptr;
    int framesPlaying = 0;
    // Playing from inside the first update puts the start in the middle of a frame, before that
    // frame's sound time is added. The frame that starts the sound is not counted.
    bool startOnFirstUpdate = true;
    void onUpdate() override {
        if (startOnFirstUpdate) {
            startOnFirstUpdate = false;
            source->play();
        } else if (source->isPlaying()) {
            ++framesPlaying;
        }
    }
};
PLATFORM_REGISTER(SilenceWatcher) {}

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    // The cast is to a reference, so an engine running on another backend throws std::bad_cast
    // here instead of handing back a null pointer.
    SilentAudioBackend& output() { return dynamic_cast<SilentAudioBackend&>(engine.audio().backend()); }

    // playOnAwake is turned off so that a test decides when sound starts. The clip may be null,
    // and the world keeps the object, so callers must not delete the result.
    AudioSource* makeSource(std::shared_ptr<AudioClip> clip = nullptr, const std::string& name = "speaker") {
        SceneObject* o = engine.world().createObject(name);
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Frames run until the source falls silent (gives up after `limit`).
    int framesUntilSilent(AudioSource* s, int limit = 10000) {
        // A source that is already silent gives 0, and one that does not end gives the limit, so a
        // wrong count fails the test instead of hanging it. One-shots count too, because isPlaying
        // covers them.
        int n = 0;
        while (s->isPlaying() && n < limit) {
            engine.runFrame(kFrame);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessEngineUsesTheSilentOutput) {
    EXPECT_TRUE(engine.audio().isSilent());
    EXPECT_STREQ(engine.audio().backendName(), "silent");
}

TEST_F(AudioSourceTest, PlaysForExactlyItsLengthOverPitch) {
    struct Case {
        float seconds;
        float pitch;
        int frames;  // at 60 frames per second
    };
    // The frame count is seconds / pitch * 60: 2 s at pitch 3 is 40 frames. The last row gives 20
    // frames for 1 s, which is the result for pitch 3, not 5.
    const std::vector<Case> cases = {
        {0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {1.0f, 0.5f, 120}, {0.25f, 1.0f, 15}, {2.0f, 3.0f, 40},
        {1.0f, 5.0f, 20},  // pitch is clamped to kMaxPitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at pitch " + std::to_string(c.pitch));
        AudioSource* s = makeSource(clipOf(c.seconds));
        s->pitch = c.pitch;
        s->play();
        ASSERT_TRUE(s->isPlaying());
        // Checking one frame before the end and again at the end pins the length to the exact
        // frame, with no tolerance either way.
        frames(c.frames - 1);
        EXPECT_TRUE(s->isPlaying()) << "one frame before the end";
        frames(1);
        EXPECT_FALSE(s->isPlaying()) << "at the end";
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, GameLogicWaitingForSilenceSeesTheClipLength) {
    AudioSource* s = makeSource(clipOf(0.5f));
    SceneObject* o = engine.world().createObject("watcher");
    auto* w = o->addComponent<SilenceWatcher>();
    // The watcher uses this pointer in its first update without a null check, so it must be set
    // before any frame runs.
    w->source = s;
    frames(60);
    // Started in frame 1's update; frames 2..30 see it playing, frame 31 sees silence.
    EXPECT_EQ(w->framesPlaying, 29);
}

TEST_F(AudioSourceTest, ZeroPitchHoldsTheClipStill) {
    AudioSource* s = makeSource(clipOf(0.1f));
    s->pitch = 0.0f;
    s->play();
    // 120 frames are 2 s, twenty times the clip's length, so even slow movement would show.
    frames(120);
    EXPECT_TRUE(s->isPlaying());
    s->pitch = 1.0f;
    frames(1);  // the new pitch reaches the voice at the end of this frame, then it moves
    // The clip is 6 frames long and the frame above already played one of them, which leaves 5.
    EXPECT_EQ(framesUntilSilent(s), 5);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilLoopIsCleared) {
    AudioSource* s = makeSource(clipOf(0.5f));
    s->loop = true;
    s->play();
    // 600 frames are 10 s, or twenty passes of 30 frames, so the position is back near the start
    // of a pass.
    frames(600);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5f);
    frames(10);  // 10 s in: a tenth of a pass more
    EXPECT_NEAR(s->time(), 10.0f / 60.0f, 1e-3);
    // The voice is 10 frames into a pass of 30, so 20 remain once it may end.
    s->loop = false;
    EXPECT_EQ(framesUntilSilent(s), 20) << "finishes the pass it is in";
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipWithoutCuttingIt) {
    AudioSource* s = makeSource(clipOf(1.0f));
    auto hit = clipOf(0.25f, 1000, "hit");
    s->play();
    frames(15);
    s->playOneShot(hit);
    s->playOneShot(hit, 0.5f);
    EXPECT_EQ(output().voiceCount(), 3u);
    // The one-shots last 15 frames and started at frame 15, so they end here at frame 30, halfway
    // through the 60-frame clip.
    frames(15);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(output().voiceCount(), 1u) << "the one-shots ended, the clip plays on";
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    EXPECT_EQ(framesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, OneShotAloneKeepsTheSourcePlayingAndPlayDoesNotCutIt) {
    AudioSource* s = makeSource(clipOf(0.25f));
    s->playOneShot(clipOf(0.5f, 1000, "long"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "time follows the clip, not one-shots";
    frames(6);
    s->play();  // a restart of the clip leaves the one-shot alone
    EXPECT_EQ(output().voiceCount(), 2u);
    // The one-shot has 30 - 6 = 24 frames left, while the clip started at frame 6 needs 15. The
    // source stays playing until the later of the two ends.
    EXPECT_EQ(framesUntilSilent(s), 24) << "the one-shot outlasts the clip";
}

TEST_F(AudioSourceTest, PlayRestartsTheClip) {
    AudioSource* s = makeSource(clipOf(0.5f));
    s->play();
    frames(20);
    s->play();
    // A single voice shows that the restart replaced the old one. The full 30 frames that follow,
    // not the 10 that were left, show that it began from zero.
    EXPECT_EQ(output().voiceCount(), 1u);
    EXPECT_EQ(framesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, PauseStopsTheClockAndUnPauseGoesOn) {
    AudioSource* s = makeSource(clipOf(0.5f));
    s->play();
    s->playOneShot(clipOf(0.5f, 1000, "shot"));
    frames(10);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    const float held = s->time();
    EXPECT_NEAR(held, 10.0f / 60.0f, 1e-4);
    // 300 frames are ten times the length of both sounds, so either would have ended if the pause
    // did not hold it.
    frames(300);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_EQ(output().voiceCount(), 2u) << "held, not ended";
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(framesUntilSilent(s), 20);
    s->unPause();  // nothing held: nothing happens
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayEndsAPause) {
    AudioSource* s = makeSource(clipOf(0.5f));
    s->playOneShot(clipOf(1.0f, 1000, "shot"));
    s->pause();
    // The pause belongs to the whole source, so starting the clip also releases the held one-shot.
    // After 30 frames the 0.5 s clip is over and the 1 s one-shot is halfway.
    s->play();
    EXPECT_FALSE(s->isPaused());
    frames(30);
    EXPECT_TRUE(s->isPlaying()) << "the one-shot was let go too";
    EXPECT_EQ(output().voiceCount(), 1u);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    AudioSource* s = makeSource(clipOf(1.0f));
    s->play();
    s->playOneShot(clipOf(1.0f, 1000, "shot"));
    frames(5);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(output().voiceCount(), 0u);
    s->pause();
    s->stop();  // a pause on nothing, then stop: the source is plain again
    EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, OperationsByName) {
    AudioSource* s = makeSource(clipOf(1.0f));
    // The operations are looked up by name; each call must report success before its effect is
    // checked.
    ASSERT_TRUE(callOperationOn(*s, "Play"));
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(callOperationOn(*s, "Pause"));
    EXPECT_FALSE(s->isPlaying());
    ASSERT_TRUE(callOperationOn(*s, "UnPause"));
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(callOperationOn(*s, "Stop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingVoicesAtTheEndOfTheFrame) {
    AudioSource* s = makeSource(clipOf(1.0f));
    s->volume = 0.8f;
    s->play();
    s->playOneShot(clipOf(1.0f, 1000, "shot"), 0.5f);
    std::vector<VoiceId> ids;
    // Ids that belong to no voice give a negative gain, which is how this scan finds the live
    // ones. Ids count upwards, so the clip, started first, is ids[0] and the one-shot is ids[1].
    for (VoiceId id = 1; id < 10; ++id)
        if (output().gain(id) >= 0.0f) ids.push_back(id);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_FLOAT_EQ(output().gain(ids[0]), 0.8f);
    // A one-shot's own scale multiplies the source volume: 0.8 * 0.5 = 0.4. It is kept for later
    // changes, so volume 0.3 gives 0.15 below.
    EXPECT_FLOAT_EQ(output().gain(ids[1]), 0.4f);

    // Setting the field alone does not touch the voices; the frame that follows carries it over.
    s->volume = 0.3f;
    frames(1);
    EXPECT_FLOAT_EQ(output().gain(ids[0]), 0.3f);
    EXPECT_FLOAT_EQ(output().gain(ids[1]), 0.15f);
    s->mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(output().gain(ids[0]), 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing";
    s->mute = false;
    s->volume = 7.0f;
    frames(1);
    EXPECT_FLOAT_EQ(output().gain(ids[0]), 1.0f) << "volume is clamped to 1";

    // Half a second in, doubling the pitch leaves a quarter of a second.
    s->stop();
    // The stop above also ended the one-shot, so the count below measures the clip alone. Its
    // remaining 0.5 s at pitch 2 takes 0.25 s, or 15 frames, as the new pitch already applies in
    // the first of them.
    s->play();
    frames(30);
    s->pitch = 2.0f;
    EXPECT_EQ(framesUntilSilent(s), 15);
}

TEST_F(AudioSourceTest, MasterVolumeIsTheListenerGainClampedToOne) {
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    struct Case {
        float set, expected;
    };
    // Values are held to the range 0 to 1 at both ends, and the backend must receive the clamped
    // value, not the one that was set.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}}) {
        engine.audio().setMasterVolume(c.set);
        EXPECT_FLOAT_EQ(engine.audio().masterVolume(), c.expected);
        EXPECT_FLOAT_EQ(output().listenerGain(), c.expected);
    }
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotPauseSound) {
    AudioSource* s = makeSource(clipOf(0.5f));
    engine.setTimeScale(0.0f);
    s->play();
    // With game time stopped the clip still needs its normal 30 frames, so sound runs on unscaled
    // frame time.
    EXPECT_EQ(framesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, DeactivatedOrDestroyedSourcesFallSilentAtOnce) {
    AudioSource* a = makeSource(clipOf(1.0f), "a");
    AudioSource* b = makeSource(clipOf(1.0f), "b");
    SceneObject* parent = engine.world().createObject("parent");
    a->object().setParent(parent);
    a->play();
    a->playOneShot(clipOf(1.0f));
    b->play();
    // The source is silenced through its parent, without being switched off itself. Both of its
    // voices go, which leaves the one from b.
    parent->setActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(output().voiceCount(), 1u);
    a->play();  // an inactive source does not start
    a->playOneShot(clipOf(1.0f));
    EXPECT_FALSE(a->isPlaying());

    // The voice ends inside destroy, but the object goes away during the next frame. After that
    // frame b dangles and must not be used.
    engine.world().destroy(&b->object());
    EXPECT_EQ(output().voiceCount(), 0u) << "silent before the deferred delete";
    frames(1);
    EXPECT_EQ(engine.world().find("b"), nullptr);

    parent->setActive(true);
    EXPECT_FALSE(a->isPlaying()) << "playOnAwake is off";
    a->setEnabled(false);
    a->play();
    EXPECT_FALSE(a->isPlaying()) << "a disabled source does not start";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceBecomesActive) {
    // The batch holds back activation until it ends, so the clip is already in place when
    // playOnAwake takes effect.
    engine.world().beginCreationBatch();
    SceneObject* o = engine.world().createObject("jukebox");
    auto* s = o->addComponent<AudioSource>();
    s->clip = clipOf(0.5f);
    engine.world().endCreationBatch();
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying()) << "plays again from the start on each activation";
    EXPECT_EQ(framesUntilSilent(s), 30);

    AudioSource* empty = makeSource();
    empty->playOnAwake = true;
    // Switching the object off and on forces a new activation, this time with playOnAwake set and
    // no clip to play.
    empty->object().setActive(false);
    empty->object().setActive(true);
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipsDoNothing) {
    AudioSource* s = makeSource();
    s->play();
    s->playOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(output().voiceCount(), 0u);
    s->pause();
    s->unPause();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipOutlivesItsAssetWhilePlaying) {
    AudioSource* s = makeSource(clipOf(0.5f));
    s->play();
    s->clip.reset();  // the voice holds its own reference
    EXPECT_EQ(framesUntilSilent(s), 30);
}

TEST(AudioSystemTeardown, SourcesOutlivingTheSystemAreHarmless) {
    auto engine = std::make_unique<Engine>();
    SceneObject* o = engine->world().createObject("speaker");
    auto* s = o->addComponent<AudioSource>();
    s->clip = clipOf(1.0f);
    s->loop = true;
    // The looping voice is still playing when the engine goes, so teardown has to deal with a live
    // voice. Afterwards o and s dangle.
    s->play();
    engine.reset();  // world first, then the audio system: no dangling source
    SUCCEED();
}
