/*
 * Switches between two looping sources by checking the door and mini-game objects on each update.
 * gra1 and gra2 keep a finished fade from running again, while the started flags let a fade start
 * its track once rather than on each call. Both fades dereference the sources unchecked, relying
 * on the test at the top of onUpdate.
 */
#include "audio/music_control.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace audio {

namespace {
bool shown(const platform::ObjectRef& o) { return o && o->activeInHierarchy(); }

platform::AudioSource* makeTrack(platform::SceneObject& on, const std::shared_ptr<platform::AudioClip>& clip) {
    auto* s = on.addComponent<platform::AudioSource>();
    s->playOnAwake = false;
    s->loop = true;
    s->volume = 1.0f;
    s->clip = clip;
    return s;
}
}  // namespace

PLATFORM_REGISTER(MusicControl) {
    b.field("audioClip1", &MusicControl::audioClip1);
    b.field("audioClip2", &MusicControl::audioClip2);
    b.field("myAudioSource1", &MusicControl::myAudioSource1);
    b.field("myAudioSource2", &MusicControl::myAudioSource2);
    b.field("drzwimultiball", &MusicControl::drzwimultiball);
    b.field("minigra", &MusicControl::minigra);
    b.field("poczatek", &MusicControl::poczatek);
    b.field("gra1", &MusicControl::gra1);
    b.field("gra2", &MusicControl::gra2);
}

void MusicControl::onStart() {
    // gra1 is still false here, so without this flag the first update would begin a fade to track
    // 1, which is already playing.
    poczatek = true;
    myAudioSource1 = makeTrack(object(), audioClip1);
    myAudioSource2 = makeTrack(object(), audioClip2);
    if (audioClip1) myAudioSource1->play();
    track1Started_ = true;
}

void MusicControl::onUpdate() {
    platform::AudioSource* s1 = myAudioSource1.get();
    platform::AudioSource* s2 = myAudioSource2.get();
    if (!s1 || !s2) return;
    const float dt = time().deltaTime;
    if (shown(minigra)) {
        gra1 = false;
        gra2 = true;
        s1->stop();
        track1Started_ = false;
        // With poczatek and gra1 both false, the next update that finds neither object shown
        // begins the return to track 1.
        poczatek = false;
    } else if (!shown(drzwimultiball) && !gra1 && !poczatek) {
        fadeToTrack1(dt);
    }
    if (shown(drzwimultiball) && !gra2 && !shown(minigra)) {
        poczatek = false;
        fadeToTrack2(dt);
    }
}

// Called on each update until track 2 is silent. At 0.25 s a frame, track 2 falls from 1.0 to 0 in
// four calls, and track 1 rising from 0 reaches 1.0 in that same fourth call, because the raise at
// the end still runs after gra1 is set.
void MusicControl::fadeToTrack1(float dt) {
    platform::AudioSource& s1 = *myAudioSource1;
    platform::AudioSource& s2 = *myAudioSource2;
    s2.volume -= dt;
    if (s2.volume <= 0.0f) {
        s2.volume = 0.0f;
        s2.stop();
        gra1 = true;
        gra2 = false;
    }
    if (!track1Started_) {
        s1.clip = audioClip1;
        if (audioClip1) s1.play();
        track1Started_ = true;
        track2Started_ = false;
    }
    if (s1.volume < 1.0f) s1.volume = std::min(1.0f, s1.volume + dt);
}

void MusicControl::fadeToTrack2(float dt) {
    platform::AudioSource& s1 = *myAudioSource1;
    platform::AudioSource& s2 = *myAudioSource2;
    s1.volume -= dt;
    if (s1.volume <= 0.0f) {
        s1.volume = 0.0f;
        gra1 = false;
        gra2 = true;
        s1.stop();
    }
    // The flag is set even without a clip, so the start is not tried again on each call; clearing
    // the other flag makes track 1 begin anew on the way back.
    if (!track2Started_) {
        s2.clip = audioClip2;
        if (audioClip2) s2.play();
        track2Started_ = true;
        track1Started_ = false;
    }
    if (s2.volume < 1.0f) s2.volume = std::min(1.0f, s2.volume + dt);
}

}  // namespace audio
