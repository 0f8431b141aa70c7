// Spherical interpolation of two positions about their frame's origin: the
// direction turns by the fraction of the angle between them and the length
// moves linearly, so a camera gliding along it keeps its distance steady.
#pragma once

#include "platform/math.h"

namespace cameras {

// `t` is clamped to 0..1; 0 gives `from`, 1 gives `to` exactly. When either
// point sits at the origin or they point in opposite ways the path is straight.
platform::Vec3 slerpPosition(const platform::Vec3& from, const platform::Vec3& to, float t);

}  // namespace cameras
