// Skull Cove's music as generated: the shanty from the start, the faster
// multiball shanty while the manager shows the multiball door, the stored
// mute honoured, and the coin mini-game stopping the tune while it is shown.
#include <gtest/gtest.h>

#include "audio/music_control.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/settings_store.h"
#include "table1_fixture.h"

namespace table1_test {
namespace {

platform::SceneObject* named(const platform::World& world, const std::string& name) {
    for (platform::SceneObject* o : world.objects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST(Table1Music, TheShantyPlaysAndTheMultiballDoorBringsTheFasterOne) {
    Table1 t;
    auto* music = t.engine.world().findComponent<audio::MusicControl>();
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->audioClip1 && music->audioClip2);
    EXPECT_NE(music->audioClip1->name().find("table1_shanty"), std::string::npos);
    EXPECT_NE(music->audioClip2->name().find("table1_multiball"), std::string::npos);
    EXPECT_TRUE(music->myAudioSource1->isPlaying());
    EXPECT_FLOAT_EQ(t.engine.audio().masterVolume(), 1.0f);
    // the door the manager shows while multiball serving runs is the music's door
    platform::SceneObject* door = t.gm->multiball.Gatemultiball.get();
    ASSERT_TRUE(door);
    EXPECT_EQ(door, music->drzwimultiball.get());
    EXPECT_FALSE(door->activeSelf()) << "closed at the start";
    door->setActive(true);
    t.seconds(1.1f);
    EXPECT_TRUE(music->myAudioSource2->isPlaying());
    EXPECT_FALSE(music->myAudioSource1->isPlaying());
    door->setActive(false);
    t.seconds(1.1f);
    EXPECT_TRUE(music->myAudioSource1->isPlaying());
    EXPECT_FALSE(music->myAudioSource2->isPlaying());
    // the mini-game stops the tune while it is shown
    platform::SceneObject* minigame = named(t.engine.world(), "Minigame_Coins");
    ASSERT_TRUE(minigame);
    EXPECT_EQ(minigame, music->minigra.get());
    minigame->setActive(true);
    t.step(1);
    EXPECT_FALSE(music->myAudioSource1->isPlaying());
}

TEST(Table1Music, AStoredMuteSilencesTheTable) {
    platform::EngineConfig c = config();
    platform::Engine engine(c);
    engine.settings().setString("SoundIs", "Muted");
    ASSERT_TRUE(engine.scenes().loadSceneNow("scenes/table1.json").empty());
    engine.runFrame(0.002f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
}

}  // namespace
}  // namespace table1_test
