// How the table feels in the hands: the controller pulses of its hits and of
// a tilt, all short and light (a setting turns them off).
#pragma once

#include "platform/input/rumble.h"

namespace table::rumble_feel {

inline constexpr platform::RumblePulse kFlipperHit{0.15f, 0.45f, 0.06f};
inline constexpr platform::RumblePulse kBumperHit{0.3f, 0.25f, 0.08f};
inline constexpr platform::RumblePulse kTiltWarning{0.35f, 0.2f, 0.15f};
inline constexpr platform::RumblePulse kTilt{0.55f, 0.35f, 0.35f};

}  // namespace table::rumble_feel
