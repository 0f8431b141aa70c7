/*
 * Turns its object about z by speed times frame time, so a frame of 0.02 s gives -5 degrees.
 */
#include "playfield/rotation.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace playfield {

PLATFORM_REGISTER(Rotation) {}

void Rotation::onUpdate() { object().rotate(platform::Vec3(0.0f, 0.0f, kDegreesPerSecond * time().deltaTime)); }

}  // namespace playfield
