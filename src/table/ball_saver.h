// The ball saver: while it is on, the next drain that empties the table is
// forgiven. It lasts a number of seconds or has no limit; the power-up gives
// every ball one. After a save the multiball launcher's catching surface
// stays switched for one second.
#pragma once

#include <memory>

#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class SettingsStore;
}  // namespace platform
namespace lamps {
class ChangeSpriteRenderer;
}

namespace table {

class BallSaver {
public:
    bool b_Ball_Saver = false;
    bool StartGameWithBallSaver = false;  // the power-up is bought ("Ballsaver")
    int StartDuration = -1;               // seconds the power-up gives; -1: no time limit
    float Timer_Ball_Saver = 2.0f;        // seconds of the running saver
    float tmp_Ball_Saver = 0.0f;
    bool b_Timer_Ball_Saver = false;
    bool b_Respawn_Timer_Ball_Saver = false;  // the launcher's second after a save
    float Respawn_Timer_BallSaver = 2.0f;
    platform::ObjectRef obj_Led_Ball_Saver;
    platform::Ref<lamps::ChangeSpriteRenderer> led_Ball_Saver_Renderer;
    std::shared_ptr<platform::AudioClip> a_BallSave;

    // Before the first frame: the lamp of obj_Led_Ball_Saver.
    void findLamp();
    // Every frame: whether the power-up is bought.
    void readPowerUp(const platform::SettingsStore& store);

    // On for `seconds`, -1 for no limit. A running duration keeps running,
    // now towards the new value.
    void on(int seconds);
    void off();
    // The power-up's saver, at game start and at every new ball.
    void giveBoughtSaver() {
        if (StartGameWithBallSaver) on(StartDuration);
    }
    // A ball was saved: the saver is used up and the launcher's second starts.
    void save();
    // The mode reset of a game start or end; the lamp keeps its look.
    void reset();

    // True on the frame the launcher's second after a save is over.
    bool runRespawnTimer(float dt);
    // The saver ends when its duration is up.
    void runDuration(float dt);
};

}  // namespace table
