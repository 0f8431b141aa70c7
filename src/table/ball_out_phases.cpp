/*
 * Chains three countdowns through their done flags: a phase that ends clears the next one's flag,
 * so the caller only starts the first and then calls the three run methods each frame.
 */
#include "table/ball_out_phases.h"

#include "platform/math.h"

namespace table {

namespace {
// With 2 s phases and 0.5 s frames, phase one ends on frame 4, where the bonus already counts its
// first 0.5 s and so ends on frame 7.
bool runPhase(float& elapsed, float duration, bool& done, bool* next, float dt) {
    if (done) return false;
    elapsed = platform::moveTowards(elapsed, duration, dt);
    if (elapsed != duration) return false;
    elapsed = 0.0f;
    if (next) *next = false;
    done = true;
    return true;
}
}  // namespace

void BallOutPhases::reset() {
    tmp_Ballout_Time = tmp_Ballout_Time_2 = tmp_Ballout_Time_3 = 0.0f;
    b_Ballout_Part_1 = b_Ballout_Part_2 = b_Ballout_Part_3 = true;
}

bool BallOutPhases::runBallOut(float dt) {
    return runPhase(tmp_Ballout_Time, Time_Ballout_Part_1_BallOut, b_Ballout_Part_1, &b_Ballout_Part_2, dt);
}

bool BallOutPhases::runBonus(float dt) {
    return runPhase(tmp_Ballout_Time_2, Time_Ballout_Part_2_Bonus, b_Ballout_Part_2, &b_Ballout_Part_3, dt);
}

bool BallOutPhases::runTotalScore(float dt) {
    return runPhase(tmp_Ballout_Time_3, Time_Ballout_Part_3_TotalScore, b_Ballout_Part_3, nullptr, dt);
}

}  // namespace table
