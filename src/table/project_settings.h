// The physics and time settings a table's ball physics depends on, written
// once when the scene is created. They are global and outlive the scene.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace table {

class Project_Settings : public platform::Behaviour {
    PLATFORM_CLASS(Project_Settings)
public:
    float init_FixedTimestep = 0.002f;             // seconds per physics step (500 per second)
    float init_MaximumAllowedTime = 0.03333333f;   // longest frame time caught up in one frame
    float init_TimeScale = 1.0f;
    platform::Vec3 init_Gravity{0.0f, -9.81f, 0.0f};
    float init_BounceTreshold = 0.05f;             // relative speed below which contacts do not bounce
    float init_SleepThreshold = 0.01f;             // energy below which a body sleeps
    float init_DefaultContactOffset = 0.0025f;     // for new colliding shapes
    int init_SolverIterationCount = 7;             // for new rigid bodies

    // At creation, so that what reads the time scale before its first frame sees ours.
    void onCreate() override;
};

}  // namespace table
