#include "table/project_settings.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace table {

PLATFORM_REGISTER(Project_Settings) {
    b.field("init_FixedTimestep", &Project_Settings::init_FixedTimestep);
    b.field("init_MaximumAllowedTime", &Project_Settings::init_MaximumAllowedTime);
    b.field("init_TimeScale", &Project_Settings::init_TimeScale);
    b.field("init_Gravity", &Project_Settings::init_Gravity);
    b.field("init_BounceTreshold", &Project_Settings::init_BounceTreshold);
    b.field("init_SleepThreshold", &Project_Settings::init_SleepThreshold);
    b.field("init_DefaultContactOffset", &Project_Settings::init_DefaultContactOffset);
    b.field("init_SolverIterationCount", &Project_Settings::init_SolverIterationCount);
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
