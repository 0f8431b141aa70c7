/*
 * Copies the scene's time and physics settings into the engine in one pass at creation. The ranges
 * given at registration bound the numbers, so onCreate passes them on without checking them again.
 */
#include "table/project_settings.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace table {

// Sane ranges: a step below 0.0005 s or a catch-up above 0.25 s asks for
// hundreds of steps a frame, and the game stalls.
PLATFORM_REGISTER(Project_Settings) {
    // Step and catch-up together limit the work of a frame: the defaults allow about 16 steps
    // (0.0333 / 0.002), the extremes of both ranges 500 (0.25 / 0.0005).
    b.field("init_FixedTimestep", &Project_Settings::init_FixedTimestep, {0.0005, 0.1});
    b.field("init_MaximumAllowedTime", &Project_Settings::init_MaximumAllowedTime, {0.001, 0.25});
    // Zero is accepted here, unlike for the two fields above, whose lower bounds keep them
    // positive.
    b.field("init_TimeScale", &Project_Settings::init_TimeScale, {0.0, 100.0});
    b.field("init_Gravity", &Project_Settings::init_Gravity, {-1000.0, 1000.0});
    b.field("init_BounceTreshold", &Project_Settings::init_BounceTreshold, {0.0, 100.0});
    b.field("init_SleepThreshold", &Project_Settings::init_SleepThreshold, {0.0, 100.0});
    b.field("init_DefaultContactOffset", &Project_Settings::init_DefaultContactOffset, {0.0, 1.0});
    b.field("init_SolverIterationCount", &Project_Settings::init_SolverIterationCount, {1, 255});
}

void Project_Settings::onCreate() {
    platform::Engine& e = engine();
    e.setFixedDeltaTime(init_FixedTimestep);
    e.setMaximumDeltaTime(init_MaximumAllowedTime);
    e.setTimeScale(init_TimeScale);
    platform::PhysicsWorld& physics = e.physics();
    physics.setGravity(init_Gravity);
    physics.setBounceThreshold(init_BounceTreshold);
    physics.setSleepThreshold(init_SleepThreshold);
    physics.setDefaultContactOffset(init_DefaultContactOffset);
    physics.setDefaultSolverIterations(init_SolverIterationCount);
}

}  // namespace table
