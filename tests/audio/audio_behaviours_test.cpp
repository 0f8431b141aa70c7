// The table's sound behaviours on the silent output, which keeps time: the
// master volume and its stored mute, the music's cross-fades between the
// normal and the multiball track (and its pause for the mini-game), and the
// effect source's fades.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/manage_audio.h"
#include "audio/music_control.h"
#include "audio/volume_global.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/settings_store.h"
#include "platform/routine_scheduler.h"
#include "platform/world.h"

using namespace platform;

namespace {

// The tests step the engine by hand with a chosen frame length, so a volume or a play position can
// be predicted from the number of frames run. Clips are made in memory at 1000 samples a second,
// and scenes hold just the objects a behaviour looks at. Components get their fields before the
// first frame, which starts them; after that the tests act by calling methods or switching objects
// on and off, run more frames and read back the sources, the master volume or the stored settings.
std::shared_ptr<AudioClip> loopOf(float seconds, const std::string& name) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, 1, rate, std::vector<int16_t>(size_t(seconds * rate), 100));
}

std::filesystem::path scratchDir(const std::string& name) {
    // Only clears the path; the folder does not exist when this returns. The process id keeps
    // parallel test processes apart.
    const auto dir = std::filesystem::temp_directory_path() / ("pinball-audio-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

// ---- master volume and mute

float volumeAtStart(Engine& engine, float tableVolume) {
    // The later tests look the component up again by the object name "Sound", so the name must
    // stay the same in both places.
    auto* v = engine.world().createObject("Sound")->addComponent<audio::Volume_Global>();
    v->volume_Global = tableVolume;
    engine.runFrame(0.02f);
    return engine.audio().masterVolume();
}

TEST(VolumeGlobal, StartsFromTheStoredFlag) {
    struct Case {
        const char* stored;  // nullptr: never stored
        float expected;
    };
    // Only an absent value or exactly "Enabled" gives the table volume; any other text starts the
    // game silent.
    const Case cases[] = {{nullptr, 0.8f}, {"Enabled", 0.8f}, {"Muted", 0.0f}, {"something else", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        Engine engine;
        if (c.stored) engine.settings().setString("SoundIs", c.stored);
        EXPECT_FLOAT_EQ(volumeAtStart(engine, 0.8f), c.expected);
    }
}

TEST(VolumeGlobal, UnmutingGivesHalfVolumeWhateverTheTableVolume) {
    Engine engine;
    ASSERT_FLOAT_EQ(volumeAtStart(engine, 1.0f), 1.0f);
    auto* v = engine.world().find("Sound")->getComponent<audio::Volume_Global>();
    // MuteSound is a toggle: this call goes from 1.0 to 0 and stores "Muted", the next one goes to
    // 0.5 and stores "Enabled".
    v->MuteSound();
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_EQ(engine.settings().getString("SoundIs"), "Muted");
    v->MuteSound();
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.5f);
    EXPECT_EQ(engine.settings().getString("SoundIs"), "Enabled");
    // a volume set from code is not stored: it is not a mute
    v->ChangeVolume(0.0f);
    EXPECT_EQ(engine.settings().getString("SoundIs"), "Enabled");
}

TEST(VolumeGlobal, MuteSurvivesARestartAndChangeVolumeDoesNot) {
    const auto dir = scratchDir("mute");
    EngineConfig config;
    config.dataDir = dir;
    {
        // Each engine lives in its own block, so it is destroyed before the next one opens the
        // same data folder, as in a real restart.
        Engine engine(config);
        volumeAtStart(engine, 1.0f);
        engine.world().find("Sound")->getComponent<audio::Volume_Global>()->MuteSound();
    }
    {
        Engine engine(config);
        EXPECT_FLOAT_EQ(volumeAtStart(engine, 1.0f), 0.0f) << "muted before the restart";
        auto* v = engine.world().find("Sound")->getComponent<audio::Volume_Global>();
        v->MuteSound();  // back on
        // The last engine must come up at its table volume of 0.7, neither at this 0.2 nor at the
        // 0.5 that unmuting gave.
        v->ChangeVolume(0.2f);
    }
    {
        Engine engine(config);
        EXPECT_FLOAT_EQ(volumeAtStart(engine, 0.7f), 0.7f) << "enabled again; the changed volume was not kept";
    }
    std::filesystem::remove_all(dir);
}

// ---- music

class MusicControlTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;  // frames of a tenth of a second: the fades land on exact frames
    Engine engine;
    // The door and the mini-game are bare objects: whether they are active is all the tests change
    // to steer the music.
    SceneObject* door = nullptr;
    SceneObject* minigame = nullptr;
    audio::MusicControl* music = nullptr;

    void SetUp() override {
        door = engine.world().createObject("Multiball_Door");
        door->setActive(false);
        minigame = engine.world().createObject("Minigame");
        minigame->setActive(false);
        // Both switches are already off and all fields are filled before the first frame runs, so
        // the music starts on the normal track.
        music = engine.world().createObject("Music")->addComponent<audio::MusicControl>();
        music->audioClip1 = loopOf(30.0f, "shanty");
        music->audioClip2 = loopOf(30.0f, "multiball");
        music->drzwimultiball = door;
        music->minigra = minigame;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kDt);
    }
    // SetUp never assigns the two sources; the music component fills them in, so these accessors
    // are valid only once it has done so.
    AudioSource& track1() { return *music->myAudioSource1; }
    AudioSource& track2() { return *music->myAudioSource2; }
};

TEST_F(MusicControlTest, StartsOnTheNormalTrackAlone) {
    ASSERT_TRUE(music->myAudioSource1 && music->myAudioSource2);
    EXPECT_TRUE(music->poczatek);
    EXPECT_TRUE(track1().isPlaying());
    EXPECT_TRUE(track1().loop && track2().loop);
    EXPECT_FALSE(track2().isPlaying());
    frames(20);
    EXPECT_TRUE(track1().isPlaying());
    EXPECT_FLOAT_EQ(track1().volume, 1.0f);
}

TEST_F(MusicControlTest, OpeningTheDoorEarlyPlaysTheMultiballTrackAtOnceAndFadesTheTuneOverOneSecond) {
    frames(5);
    door->setActive(true);
    frames(1);
    EXPECT_TRUE(track2().isPlaying());
    EXPECT_FLOAT_EQ(track2().volume, 1.0f) << "the first switch starts track 2 at full volume";
    // A fade moves 0.1 per frame here: 0.9 after the first, 0.1 after the ninth, and the tenth
    // reaches 0 and stops the track.
    EXPECT_NEAR(track1().volume, 0.9f, 1e-4f);
    EXPECT_FALSE(music->poczatek);
    frames(8);
    EXPECT_NEAR(track1().volume, 0.1f, 1e-4f);
    EXPECT_TRUE(track1().isPlaying());
    // gra2 turns true when the fade has finished, while poczatek drops on the first frame of the
    // switch.
    EXPECT_FALSE(music->gra2);
    frames(1);  // one second after the door opened
    EXPECT_FALSE(track1().isPlaying());
    EXPECT_TRUE(music->gra2);
    EXPECT_FALSE(music->gra1);
    frames(10);
    EXPECT_TRUE(track2().isPlaying());
    EXPECT_FALSE(track1().isPlaying());
}

TEST_F(MusicControlTest, ClosingTheDoorFadesBackAndTheTuneStartsFromItsBeginning) {
    door->setActive(true);
    // Ten frames complete the fade; the other five show that the state has settled before the door
    // closes.
    frames(15);
    ASSERT_TRUE(music->gra2);
    door->setActive(false);
    frames(1);
    EXPECT_TRUE(track1().isPlaying());
    EXPECT_NEAR(track1().time(), kDt, 0.02f) << "started from the beginning";
    EXPECT_NEAR(track1().volume, 0.1f, 1e-4f) << "rising from where the fade-out left it";
    EXPECT_NEAR(track2().volume, 0.9f, 1e-4f);
    // With the frame above this makes ten: track 1 climbs from 0.1 to 1.0 while track 2 falls from
    // 0.9 to 0 and stops.
    frames(9);
    EXPECT_TRUE(music->gra1);
    EXPECT_FALSE(music->gra2);
    EXPECT_FALSE(track2().isPlaying());
    EXPECT_FLOAT_EQ(track1().volume, 1.0f);
    // the second opening: track 2 rises from 0, where its fade-out left it
    door->setActive(true);
    frames(3);
    EXPECT_NEAR(track2().volume, 0.3f, 1e-4f);
    EXPECT_NEAR(track1().volume, 0.7f, 1e-4f);
    frames(7);
    EXPECT_FLOAT_EQ(track2().volume, 1.0f);
    EXPECT_FALSE(track1().isPlaying());
}

TEST_F(MusicControlTest, TheMinigameStopsTheTuneAndItComesBackAfter) {
    frames(3);
    minigame->setActive(true);
    frames(1);
    EXPECT_FALSE(track1().isPlaying());
    EXPECT_FALSE(track2().isPlaying());
    // gra2 is set although both tracks are silent, so it does not by itself mean that the
    // multiball track is heard.
    EXPECT_TRUE(music->gra2);
    // the door opening while the mini-game runs changes nothing
    door->setActive(true);
    frames(5);
    EXPECT_FALSE(track1().isPlaying());
    EXPECT_FALSE(track2().isPlaying());
    // The door closes before the next frame runs, so that frame finds both switches off and brings
    // back the tune.
    door->setActive(false);
    minigame->setActive(false);
    frames(1);
    EXPECT_TRUE(track1().isPlaying());
    EXPECT_NEAR(track1().time(), kDt, 0.02f);
    frames(10);
    EXPECT_TRUE(music->gra1);
    EXPECT_TRUE(track1().isPlaying());
}

// ---- numbered effects and fades

class ManageAudioTest : public ::testing::Test {
protected:
    Engine engine;
    AudioSource* source = nullptr;
    audio::ManageAudio* manage = nullptr;

    // The volume is set before the first frame because the component remembers the source's volume
    // at start as the level a fade-in ends on. Playing on awake is off, so a source that plays was
    // started by the test or by the behaviour.
    void make(float volume, float dt) {
        SceneObject* o = engine.world().createObject("Ambience");
        source = o->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        // Looping keeps the clip from running out, so a source that has stopped was stopped by the
        // fade.
        source->clip = loopOf(10.0f, "waves");
        source->volume = volume;
        manage = o->addComponent<audio::ManageAudio>();
        engine.runFrame(dt);
    }
    // Frames of `dt` until the fade routine ends; the seconds it took.
    float secondsToFade(float dt) {
        for (int i = 1; i < 100000; ++i) {
            engine.runFrame(dt);
            // Counts the routines of the whole world, so the fade must be the only one running.
            if (engine.world().routines().runningCount() == 0) return float(i) * dt;
        }
        // The fade never ended; a negative time fails the callers' range checks instead of hanging
        // the test.
        return -1.0f;
    }
};

TEST_F(ManageAudioTest, FadeOutTakesLongerAtLowerFrameRates) {
    struct Case {
        float dt, seconds;
    };
    // 3.2 s is about 192 frames at 60 per second and 4.4 s about 132 at 30, so the fade is fixed
    // neither in frames nor in seconds.
    for (const Case c : {Case{1.0f / 60.0f, 3.2f}, Case{1.0f / 30.0f, 4.4f}}) {
        SCOPED_TRACE(c.dt);
        make(1.0f, c.dt);
        source->play();
        manage->audioFadeOut();
        const float took = secondsToFade(c.dt);
        EXPECT_NEAR(took, c.seconds, 0.15f);
        EXPECT_FLOAT_EQ(source->volume, 0.0f);
        EXPECT_FALSE(source->isPlaying());
        // Both cases share one engine, so the old source is destroyed and a frame run before make
        // builds the next one.
        engine.world().destroy(&source->object());
        engine.runFrame(c.dt);
    }
}

TEST_F(ManageAudioTest, FadeOutOfAQuietSourceStopsItOnTheFirstFrame) {
    make(0.05f, 1.0f / 60.0f);
    source->play();
    // No frame runs between this call and the checks, so the stop has to happen inside the call
    // itself.
    manage->audioFadeOut();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

TEST_F(ManageAudioTest, FadeInDuringAFadeOutRisesFromWhereItWas) {
    make(0.8f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(manage->AudioRefVolume, 0.8f);
    source->play();
    manage->audioFadeOut();
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0f / 60.0f);
    const float low = source->volume;
    // The two bounds make sure the fade-out is caught midway: it has clearly dropped from 0.8 but
    // has not yet finished.
    ASSERT_LT(low, 0.6f);
    ASSERT_GT(low, 0.05f);
    manage->audioFadeIn();
    engine.runFrame(1.0f / 60.0f);
    EXPECT_GT(source->volume, low) << "the fade-out was stopped";
    EXPECT_LT(source->volume, low + 0.05f) << "and the fade-in starts from the current volume";
    // 200 frames are about 3.3 s, enough for the rise to finish and for a fade-out still running
    // to show in the volume.
    for (int i = 0; i < 200; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f) << "it ends on the volume the source had at start";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ManageAudioTest, FadeInStartsAStoppedSourceFromSilence) {
    make(1.0f, 1.0f / 60.0f);
    // Silenced after make has run the first frame, so the remembered level stays 1.0 and the
    // fade-in has a target to rise to.
    source->volume = 0.0f;
    manage->audioFadeIn();
    EXPECT_TRUE(source->isPlaying());
    const float took = secondsToFade(1.0f / 60.0f);
    EXPECT_NEAR(took, 1.0f, 0.15f);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_F(ManageAudioTest, NumberedEffectsPlayAndMissingOnesAreSkipped) {
    make(1.0f, 1.0f / 60.0f);
    auto* prepared = engine.world().createObject("Prepared")->addComponent<AudioSource>();
    prepared->playOnAwake = false;
    prepared->clip = loopOf(1.0f, "bell");
    manage->list_Sounds = {nullptr, loopOf(0.5f, "splash")};
    manage->list_AudioSource = {nullptr, prepared};
    // Both lists hold two entries: -1 is below the range, 0 is an empty slot, 2 is one past the
    // end and 99 far beyond it.
    for (int i : {-1, 0, 2, 99}) {
        manage->PlayASound(i);
        manage->PlayASoundFromAudioSource(i);
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(prepared->isPlaying());
    manage->PlayASound(1);
    EXPECT_TRUE(source->isPlaying());
    manage->PlayASoundFromAudioSource(1);
    EXPECT_TRUE(prepared->isPlaying());
}

}  // namespace
