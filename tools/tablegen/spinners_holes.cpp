#include "tablegen/spinners_holes.h"

#include <cmath>

#include "tablegen/layout.h"

namespace tablegen {
namespace {

namespace L = layout;

// The flap turns high over the lane, above the lid, where it touches nothing
// and only sweeps its lap counter; the spinner keeps it off the walls' layer.
constexpr int kLayerFlap = 0;
constexpr int kLayerSurface = 8;
constexpr int kLayerLane = 13;

std::string snd(const std::string& name) { return "sounds/" + name + ".wav"; }

json merged(json a, const json& b) {
    for (auto& [k, v] : b.items()) a[k] = v;
    return a;
}

// Across the orbit, near its foot. The lane volume looks along the orbit
// from its own frame: it is turned back by twice the slope, so that its view
// of the world's forward axis runs along the tilted lane.
Obj spinner(const ElementWiring& wiring) {
    const P2 at{(L::kOrbitWallX - L::kHalfWidth) / 2, 0.6f};
    const double axle = 0.8;  // the flap sweeps 0.65 to 0.95, over the lid's top (0.4)
    Obj o("Spinner");
    Obj flap("Spinner_Flap", "spinner_flap");
    flap.tag("spinner")
        .layer(kLayerFlap)
        .at(at, axle)
        .comp("RigidBody", {{"mass", 0.01}, {"useGravity", false}, {"angularDrag", 0.2}, {"maxAngularVelocity", 12.0}})
        .comp("BoxCollider", {{"size", vec3(0.34, 0.15, 0.02)}, {"center", vec3(0, -0.075, 0)}})
        .comp("HingeJoint", {{"axis", vec3(1, 0, 0)}, {"motor", {{"targetVelocity", 0.0}, {"force", 0.5}}},
                             {"limits", {{"min", -1.0}, {"max", 1.0}}}})
        .comp("AudioSource", {{"volume", 0.6}, {"playOnAwake", false}})
        .comp("Spinner_Rotation", {{"Sfx_Hit", snd("spinner")}});
    flap.child(Obj("Spinner_Flap_Look").pos(0, -0.075, 0).scale(0.34, 0.15, 0.015)
                   .comp("MeshRenderer", renderer("cube", mat("#C9A24A", 0.8, 0.8))));
    o.child(flap);
    Obj axleLook("Spinner_Axle");
    axleLook.at(at, axle).rot(0, 0, 90).scale(0.02, 0.23, 0.02)
        .comp("MeshRenderer", renderer("cylinder", mat("#D6D9DE", 0.9, 0.9)));
    o.child(axleLook);
    Obj counter("Spinner_LapCounter", wiring.id);
    counter.layer(kLayerFlap)
        .at(at, axle + 0.125)
        .comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(0.4, 0.04, 0.1)}})
        .comp("AudioSource", {{"volume", 0.5}, {"playOnAwake", false}})
        .comp("Spinner_LapCounter", merged(wiring.report, {{"Sfx_Rotation", snd("spinner")}, {"Points", 250}}));
    o.child(counter);
    Obj lane("Spinner_Lane");
    lane.layer(kLayerLane)
        .at(at, L::kBallRadius)
        .rot(2 * L::kSlopeDegrees, 0, 0)
        .comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(0.42, 0.3, 0.12)}})
        .comp("Spinner_Trigger", {{"obj_Spinner", ref("spinner_flap")}, {"lookAhead", 1.5}});
    o.child(lane);
    return o;
}

// A saucer below the lane door, where a ball coming back down the right of the
// arch rolls off the door: it swallows the ball, holds it and kicks it back
// down into play. The catching plate lies flush with the playfield, so
// a ball it ignores (it holds another) rolls over it instead of resting on it.
Obj kickoutHole(const ElementWiring& wiring) {
    const P2 at = L::kKickoutHole;
    // Down past the skull switch and the drop bank, towards the left bat.
    const double toMiddle = yawForward(-0.5, -1.0);
    Obj o("Kickout_Hole", wiring.id);
    o.tag("Hole")
        .layer(kLayerSurface)
        .at(at, L::kBallRadius)
        .comp("BoxCollider", {{"material", physMat(0.3, 0.0)},
                              {"size", vec3(0.3, 0.02, 0.3)},
                              {"center", vec3(0, -L::kBallRadius - 0.008, 0)}})
        .comp("AudioSource", {{"volume", 0.9}, {"playOnAwake", false}})
        .comp("Hole", merged(wiring.report, {{"Points", 5000},
                                             // Under a second: a kickout, not a lock.
                                             {"Part_1_TimeToRespawn", 0.8},
                                             {"Explosion_force", 6.0},
                                             {"randomForce", 2.0},
                                             {"obj_Led", ref(kKickoutLampId)},
                                             {"Sfx_Load_Ball", snd("hole_in")},
                                             {"Sfx_Ball_Respawn", snd("ball_load")},
                                             {"Sfx_Shoot_Ball", snd("kickout")}}));
    const double d = 0.34;  // clear of the plate (0.15) and a ball radius
    const double rad = toMiddle * M_PI / 180.0;
    Obj spawn("Spawn_Hole");
    spawn.pos(d * std::sin(rad), 0, d * std::cos(rad)).yaw(toMiddle);
    o.child(spawn);
    o.child(Obj("Kickout_Hole_Rim").pos(0, -L::kBallRadius + 0.002, 0).scale(0.34, 0.002, 0.34)
                .comp("MeshRenderer", renderer("cylinder", mat("#C9A24A", 0.7, 0.8))));
    o.child(Obj("Kickout_Hole_Look").pos(0, -L::kBallRadius + 0.005, 0).scale(0.27, 0.002, 0.27)
                .comp("MeshRenderer", renderer("cylinder", mat("#050505", 0.2))));
    return o;
}

// In the shooter lane just below the serving point: a step across the lane
// floor that catches a served ball while the manager keeps it solid (multiball,
// a saved ball), holds it half a second and fires it up the lane at a full
// plunge's speed. The hold ends before the manager serves the next ball (a
// second apart), so a served ball never lands on one still held.
Obj launcher() {
    Obj o("Launcher_MultiBall", kLauncherId);
    o.tag("Hole_Multi")
        .layer(kLayerLane)
        .pos(L::kLaneX, 0, L::kSpawn.z - 0.3f)
        .comp("BoxCollider", {{"isTrigger", true}, {"material", physMat(0.3, 0.0)}, {"size", vec3(0.3, 0.06, 0.16)},
                              {"center", vec3(0, 0.03, 0)}})
        .comp("AudioSource", {{"volume", 0.9}, {"playOnAwake", false}})
        .comp("MultiBall", {{"index", kLauncherIndex},
                            {"Time_Part_1", 0.5},
                            {"Slingshot_force", 11.1},
                            {"s_Shoot_Ball", snd("plunger_release")},
                            {"Spawn", ref("launcher_spawn")}});
    // Up the lane from the step, clear of it: the held ball rests on the lane floor.
    o.child(Obj("Launcher_Spawn", "launcher_spawn").pos(0, L::kBallRadius, 0.25));
    o.child(Obj("Launcher_Plate").pos(0, 0.002, 0).scale(0.3, 0.004, 0.16)
                .comp("MeshRenderer", renderer("cube", mat("#8A6A30", 0.6, 0.7))));
    return o;
}

}  // namespace

Obj orbitSpinner(const ElementWiring& wiring) { return spinner(wiring); }
Obj kickout(const ElementWiring& wiring) { return kickoutHole(wiring); }
Obj multiballLauncher() { return launcher(); }

}  // namespace tablegen
