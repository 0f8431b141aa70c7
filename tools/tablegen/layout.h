// Where everything of the first table lies, in the playfield's own frame:
// x across (-2.5 left .. 2.5 right), z up the table (-5 at the apron .. 5 at
// the top), y up from the playfield surface. One unit is about 10 cm. The
// scene and the printed playfield art both read these numbers, so lamps sit
// on their inserts and lanes on their printed lines.
#pragma once

#include <string>
#include <vector>

namespace tablegen {

struct P2 {
    float x = 0, z = 0;
};

inline P2 mirror(P2 p, float axis) { return {2 * axis - p.x, p.z}; }

namespace layout {

constexpr float kHalfWidth = 2.5f;
constexpr float kHalfLength = 5.0f;
constexpr float kSlopeDegrees = 7.0f;
// Down-slope pull of about 4 units/s²: 33 × sin 7° = 4.02.
constexpr float kGravity = 33.0f;

constexpr float kBallRadius = 0.135f;
constexpr float kBallMass = 0.08f;

constexpr float kWallHeight = 0.35f;
constexpr float kWallThickness = 0.08f;
constexpr float kLidHeight = 0.30f;  // underside of the invisible lid

// The main playfield's centre line; the shooter lane takes the right edge.
constexpr float kCentreX = -0.225f;
constexpr float kLaneWallX = 2.05f;
constexpr float kLaneX = 2.27f;
constexpr float kLaneTopZ = 2.2f;
// The lane door runs slantwise across the lane top and over the lane wall's end,
// so a ball that comes back down onto it rolls off into the playfield.
constexpr P2 kDoorLow{1.95f, 2.12f};
constexpr P2 kDoorHigh{2.48f, 2.5f};
constexpr float kPlungerFaceZ = -4.3f;
constexpr P2 kSpawn{kLaneX, -3.6f};

// Top arch: one half circle over the whole width.
constexpr P2 kArcCentre{0.0f, 2.5f};
constexpr float kArcRadius = 2.5f;

// Flippers: pivots, bat length and radii, rest angle below horizontal and stroke.
constexpr P2 kFlipperLeft{kCentreX - 1.0f, -3.6f};
constexpr P2 kFlipperRight{kCentreX + 1.0f, -3.6f};
constexpr float kFlipperLength = 0.85f;
constexpr float kFlipperBaseRadius = 0.1f;
constexpr float kFlipperTipRadius = 0.055f;
constexpr float kFlipperRestDegrees = 30.0f;
constexpr float kFlipperStrokeDegrees = 50.0f;

constexpr float kDrainZ = -4.7f;

struct Bumper {
    std::string name;
    P2 at;
};
inline const std::vector<Bumper>& bumpers() {
    static const std::vector<Bumper> b = {
        {"Bumper_Skull", {-1.1f, 2.6f}}, {"Bumper_Compass", {0.45f, 2.7f}}, {"Bumper_Anchor", {-0.72f, 1.75f}}};
    return b;
}
constexpr float kBumperRadius = 0.28f;

// Top rollover lanes: lane guides and the three rollovers between them.
inline const std::vector<float>& topLaneGuides() {
    static const std::vector<float> g = {-1.05f, -0.45f, 0.15f, 0.75f};
    return g;
}
constexpr float kTopLaneBottomZ = 3.45f;
constexpr float kTopLaneTopZ = 4.1f;
constexpr float kTopRolloverZ = 3.8f;

// Left inlane guide (the right one is its mirror about the centre line).
inline std::vector<P2> leftGuide() { return {{-2.1f, -1.4f}, {-2.1f, -2.95f}, {-1.27f, -3.43f}}; }
// Left slingshot triangle: top, bottom-left, bottom-right; the kicking face runs top to bottom-right.
inline std::vector<P2> leftSling() { return {{-1.68f, -1.6f}, {-1.68f, -2.55f}, {-1.3f, -2.85f}}; }

// Treasure orbit on the left: a lane up the left wall into the top arch.
constexpr float kOrbitWallX = -2.0f;
constexpr float kOrbitBottomZ = 0.3f;
constexpr float kOrbitTopZ = 2.0f;
// A post below the middle top lane that the gates lower and raise.
constexpr P2 kTreasurePost{-0.15f, 3.12f};

// Drop-target bank on the right, facing left; its backing wall.
constexpr float kDropX = 1.5f;
inline const std::vector<float>& dropTargetsZ() {
    static const std::vector<float> z = {0.0f, 0.35f, 0.7f};
    return z;
}
inline std::vector<P2> dropBacking() { return {{kLaneWallX, 1.2f}, {1.58f, 0.95f}, {1.58f, -0.3f}}; }
// Below the orbit a slanted rubber turns a ball running down the left wall back
// towards the middle, instead of straight into the outlane.
inline std::vector<P2> orbitDeflector() { return {{-kHalfWidth + 0.04f, 0.15f}, {-2.12f, -0.3f}}; }
// Stand-up targets on the left wall below the deflector, facing right.
inline const std::vector<float>& standupsZ() {
    static const std::vector<float> z = {-0.6f, -0.95f};
    return z;
}
constexpr float kStandupX = -2.42f;
// The skull switch: a small post that scores on contact.
constexpr P2 kSkullSwitch{0.55f, 1.15f};
// The kickout hole below the lane door, where a ball coming back down the right
// of the arch rolls off the door; its lamp above it, on the way in.
constexpr P2 kKickoutHole{1.78f, 2.08f};
constexpr P2 kKickoutLamp{1.62f, 2.4f};

// Lamps in front of the targets and the switch: lit while the ball is over them.
inline std::vector<P2> targetLamps() {
    std::vector<P2> p;
    for (float z : dropTargetsZ()) p.push_back({kDropX - 0.27f, z});
    for (float z : standupsZ()) p.push_back({kStandupX + 0.25f, z});
    p.push_back({kSkullSwitch.x, kSkullSwitch.z - 0.3f});
    return p;
}

// Lamps that are only printed inserts with a lamp on top (no element of their own).
constexpr P2 kExtraBallLamp{kCentreX, -2.2f};
constexpr P2 kBallSaverLamp{kCentreX, -3.05f};
inline std::vector<P2> multiplierLamps() {
    std::vector<P2> p;
    for (int i = 0; i < 5; ++i) p.push_back({kCentreX - 0.8f + 0.4f * float(i), -1.45f});
    return p;
}
// Arrow lamps pointing at the shots.
struct Arrow {
    std::string name;
    P2 at;
    float degrees;  // direction the arrow points, 0 = up the table, positive towards +x
};
inline const std::vector<Arrow>& arrows() {
    static const std::vector<Arrow> a = {
        {"Arrow_Orbit", {-1.75f, 0.1f}, -25.0f},   {"Arrow_Bumpers", {-0.55f, 0.35f}, -8.0f},
        {"Arrow_Drops", {0.85f, 0.25f}, 60.0f},    {"Arrow_Standups", {-1.6f, -0.92f}, -80.0f},
        {"Arrow_Skull", {0.3f, 0.45f}, 15.0f}};
    return a;
}

}  // namespace layout
}  // namespace tablegen
