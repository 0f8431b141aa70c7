// The three timed phases after the last ball on the table is lost: ball out,
// bonus count and total score (2 s each by default). Each phase starts the
// next one when its time is up; the last serves the next ball or ends the game.
#pragma once

#include <memory>

namespace platform {
class AudioClip;
}

namespace table {

class BallOutPhases {
public:
    // A phase runs while its done flag is false; all three are done outside
    // the ball-out sequence.
    float Time_Ballout_Part_1_BallOut = 2.0f;
    float tmp_Ballout_Time = 0.0f;
    bool b_Ballout_Part_1 = true;
    float Time_Ballout_Part_2_Bonus = 2.0f;  // also how long the bonus text shows
    float tmp_Ballout_Time_2 = 0.0f;
    bool b_Ballout_Part_2 = true;
    float Time_Ballout_Part_3_TotalScore = 2.0f;  // also how long the total shows
    float tmp_Ballout_Time_3 = 0.0f;
    bool b_Ballout_Part_3 = true;
    std::shared_ptr<platform::AudioClip> a_LoseBall;
    std::shared_ptr<platform::AudioClip> a_Bonus_Screen;

    void start() { b_Ballout_Part_1 = false; }
    // Idle, every phase at its start: as at a game's start.
    void reset();
    bool ballOutRunning() const { return !b_Ballout_Part_1; }
    // One of the three phases runs.
    bool running() const { return !b_Ballout_Part_1 || !b_Ballout_Part_2 || !b_Ballout_Part_3; }

    // Every frame, in this order: each advances its phase while it runs and
    // is true on the frame its time is up, when the next phase starts (in
    // time to count that same frame).
    bool runBallOut(float dt);
    bool runBonus(float dt);
    bool runTotalScore(float dt);
};

}  // namespace table
