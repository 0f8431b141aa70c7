#include "platform/physics/physics_world.h"

namespace platform {

void PhysicsWorld::step(float) {}

}  // namespace platform
