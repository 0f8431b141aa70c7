/*
 * Keeps the saver's on flag, its lamp and two independent timers: one limits how long the saver
 * lasts, the other runs for a second after a save. The owner advances both with the frame time.
 */
#include "table/ball_saver.h"

#include "platform/math.h"
#include "platform/settings_store.h"
#include "table/mode_lamp.h"

namespace table {

void BallSaver::findLamp() {
    if (obj_Led_Ball_Saver) led_Ball_Saver_Renderer = lampOn(obj_Led_Ball_Saver);
}

// Any stored count above zero counts as bought.
void BallSaver::readPowerUp(const platform::SettingsStore& store) {
    StartGameWithBallSaver = store.getInt("Ballsaver") > 0;
}

void BallSaver::on(int seconds) {
    Timer_Ball_Saver = static_cast<float>(seconds);
    // Elapsed time restarts, so on(10) gives a full ten seconds even when an earlier saver was
    // half spent.
    tmp_Ball_Saver = 0.0f;
    if (seconds != -1) b_Timer_Ball_Saver = true;
    b_Ball_Saver = true;
    switchLamp(led_Ball_Saver_Renderer, true);
}

void BallSaver::off() {
    b_Ball_Saver = false;
    b_Timer_Ball_Saver = false;
    Timer_Ball_Saver = 0.0f;
    tmp_Ball_Saver = 0.0f;
    switchLamp(led_Ball_Saver_Renderer, false);
}

void BallSaver::save() {
    // Must go back to 0, as it rests at 1 after an earlier save and would otherwise finish at
    // once.
    Respawn_Timer_BallSaver = 0.0f;
    b_Respawn_Timer_Ball_Saver = true;
    b_Ball_Saver = false;
    switchLamp(led_Ball_Saver_Renderer, false);
}

void BallSaver::reset() {
    b_Ball_Saver = false;
    b_Respawn_Timer_Ball_Saver = false;
    tmp_Ball_Saver = 0.0f;
    b_Timer_Ball_Saver = false;
}

bool BallSaver::runRespawnTimer(float dt) {
    if (!b_Respawn_Timer_Ball_Saver) return false;
    Respawn_Timer_BallSaver = platform::moveTowards(Respawn_Timer_BallSaver, 1.0f, dt);
    if (Respawn_Timer_BallSaver != 1.0f) return false;
    b_Respawn_Timer_Ball_Saver = false;
    return true;
}

void BallSaver::runDuration(float dt) {
    if (!b_Timer_Ball_Saver) return;
    tmp_Ball_Saver = platform::moveTowards(tmp_Ball_Saver, Timer_Ball_Saver, dt);
    if (tmp_Ball_Saver != Timer_Ball_Saver) return;
    b_Timer_Ball_Saver = false;
    tmp_Ball_Saver = 0.0f;
    // Goes through off() so that the lamp goes out together with the flag.
    off();
}

}  // namespace table
