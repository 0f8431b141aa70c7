/*
 * Runs multiball as flags and two clocks. An award stores the ball count and raises the targets,
 * the start delay then opens serving, and each ball handed out lowers the count until serving
 * closes itself. This code only counts balls; the caller puts them on the table and passes in how
 * many are there.
 */
#include "table/multiball_mode.h"

#include "cameras/camera_movement.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "playfield/multi_ball.h"

namespace table {

namespace {
void sendToAll(const std::vector<platform::ObjectRef>& objects, const char* message) {
    for (const platform::ObjectRef& o : objects)
        if (o) o->sendMessage(message);
}
}  // namespace

void MultiballMode::prepare() {
    if (obj_Launcher_MultiBall) multiBall = obj_Launcher_MultiBall->getComponent<playfield::MultiBall>();
    tmp_ReloadNumber = ReloadNumber;
}

void MultiballMode::hideGate() {
    if (Gatemultiball) Gatemultiball->setActive(false);
}

void MultiballMode::switchLauncher() {
    if (multiBall) multiBall->KickBack_MultiOnOff();
}

void MultiballMode::award(int index_Info, int nbr_of_Ball, cameras::Camera_Movement* camera) {
    ReloadNumber = tmp_ReloadNumber = nbr_of_Ball;
    tmp_index_Info = index_Info;
    if (camera) camera->Camera_MultiBall_Start();
    TimeToWaitBeforeMultiBallStart = true;
    sendToAll(Deactivate_Obj, "Activate_Object");
    sendToAll(Deactivate_Obj_WhenMultIsFinished, "Activate_Object");
}

void MultiballMode::toggleServing() {
    if (!Multi_Ball) {
        Multi_Ball = true;
        switchLauncher();
        if (Gatemultiball) Gatemultiball->setActive(true);
    } else {
        Multi_Ball = false;
        // Refilled here because serving counted it down to 0.
        tmp_ReloadNumber = ReloadNumber;
        switchLauncher();
        // Balls may still be in play, so the second group of objects stays up until
        // lowerAfterMission() or reset().
        Mission_Multi_Ball_Ended = true;
        sendToAll(Deactivate_Obj, "Desactivate_Object");
    }
}

void MultiballMode::lowerAfterMission() { sendToAll(Deactivate_Obj_WhenMultIsFinished, "Desactivate_Object"); }

void MultiballMode::reset() {
    Multi_Ball = false;
    Mission_Multi_Ball_Ended = false;
    // An award still waiting for its start belongs to the game being left.
    TimeToWaitBeforeMultiBallStart = false;
    // A half-run delay would otherwise shorten the next award's wait.
    TimerMultiBall = 0.0f;
    sendToAll(Deactivate_Obj, "Desactivate_Object");
    sendToAll(Deactivate_Obj_WhenMultIsFinished, "Desactivate_Object");
}

void MultiballMode::runStartDelay(float dt) {
    if (!TimeToWaitBeforeMultiBallStart) return;
    TimerMultiBall = platform::moveTowards(TimerMultiBall, TimeToWaitMulti, dt);
    // The exact comparison works because moveTowards stops at the target instead of passing it.
    if (TimerMultiBall != TimeToWaitMulti) return;
    TimerMultiBall = 0.0f;
    TimeToWaitBeforeMultiBallStart = false;
    toggleServing();
}

bool MultiballMode::takeBallToServe(int ballsOnTable) {
    // Timer_Multi starts at exactly 1.0, so the very first ball needs one counted frame before it
    // is due.
    if (!Multi_Ball || ballsOnTable > 2 || Timer_Multi <= 1.0f || tmp_ReloadNumber < 1) return false;
    Timer_Multi = 0.0f;
    tmp_ReloadNumber -= 1;
    return true;
}

void MultiballMode::countServingTime(float dt) {
    if (!Multi_Ball) return;
    Timer_Multi += dt;
    // With 3 balls, the third serve sets both count and clock to 0, so serving ends just over a
    // second later.
    if (Timer_Multi > 1.0f && tmp_ReloadNumber == 0) toggleServing();
}

}  // namespace table
