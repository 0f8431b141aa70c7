/*
 * Builds the table's moving figures as a tree of scene objects, and separately the state machines
 * that animate them. The two halves meet only through strings: an Animator names a path that
 * toyAnimationFiles returns, a track's path names an object built here, and components such as
 * Character and Gates refer by id to the toys they drive. Renaming one side therefore means
 * renaming the other. Machines grow from keys through tracks and clips to toyMachine, figures from
 * part. Animation numbers in the components count clips from zero, while a machine's "number"
 * counts from one.
 */
#include "tablegen/toys.h"

#include "tablegen/layout.h"

namespace tablegen {
namespace {

namespace L = layout;

constexpr int kLayerKicker = 11;
constexpr int kLayerLane = 13;

std::string snd(const std::string& name) { return "sounds/" + name + ".wav"; }

// One key of a track.
json key(double t, double x, double y, double z) { return {{"time", t}, {"value", vec3(x, y, z)}}; }
// The keys are written in rising time. In the clips below, each track starts at 0 and ends exactly
// on the clip's length.
json track(const std::string& path, const std::string& property, json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// A toy's state machine: an idle state and one "Move_N" per clip, entered on
// "b_Move" with "number" N, back to idle at the end of the clip.
json toyMachine(const std::vector<json>& moves) {
    // Idle has no clip. It must be present under this exact name, because the layer's defaultState
    // and the transitions below refer to it.
    json states = json::array({{{"name", "Idle"}}});
    json transitions = json::array();
    json clips = json::object();
    for (size_t i = 0; i < moves.size(); ++i) {
        // Names and "number" values start at one, though i starts at zero. The pirate's four clips
        // give Move_1 to Move_4, so five states with Idle and eight transitions. The order of the
        // vector is thus part of the contract: inserting a clip in the middle renumbers those
        // after it.
        const std::string name = "Move_" + std::to_string(i + 1);
        clips[name] = moves[i];
        states.push_back({{"name", name}, {"clip", name}});
        transitions.push_back({{"from", "Idle"},
                               {"to", name},
                               {"conditions",
                                {{{"parameter", "b_Move"}, {"mode", "equals"}, {"value", true}},
                                 {{"parameter", "number"}, {"mode", "equals"}, {"value", int(i + 1)}}}}});
        // The way back has no condition. The exit time is a fraction of the clip, not seconds, so
        // 1.0 suits a 0.3 second clip as well as a 1.5 second one. No transition joins two moves,
        // so one leads to another only through Idle.
        transitions.push_back({{"from", name}, {"to", "Idle"}, {"exitTime", 1.0}});
    }
    return {{"parameters", {{{"name", "b_Move"}, {"type", "bool"}}, {{"name", "number"}, {"type", "int"}}}},
            {"clips", clips},
            {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
}

// The length is given by hand and not worked out from the keys, so a change to a track's last key
// needs the same change here.
json clip(double length, json tracks) { return {{"length", length}, {"tracks", std::move(tracks)}}; }

// The pirate's body (path "Pirate_Body"): 1 a cutlass lunge, 2 reeling when hurt,
// 3 falling over dead, 4 rising from the deck.
json pirateMachine() {
    // Must equal the name of the object in pirate() that holds the body parts. In the fourth clip
    // the two equal rotation keys look idle, but they hold the body upright while it rises,
    // whatever tilt the fall ended on.
    const std::string b = "Pirate_Body";
    return toyMachine({
        clip(0.4, {track(b, "rotation", {key(0, 0, 0, 0), key(0.15, 25, 0, 0), key(0.4, 0, 0, 0)})}),
        clip(0.6, {track(b, "rotation", {key(0, 0, 0, 0), key(0.1, -20, 0, 12), key(0.3, -10, 0, -12),
                                         key(0.6, 0, 0, 0)})}),
        clip(0.8, {track(b, "rotation", {key(0, 0, 0, 0), key(0.8, -85, 0, 0)}),
                   track(b, "position", {key(0, 0, 0, 0), key(0.8, 0, 0.05, -0.1)})}),
        clip(0.8, {track(b, "position", {key(0, 0, -0.5, 0), key(0.8, 0, 0, 0)}),
                   track(b, "rotation", {key(0, 0, 0, 0), key(0.8, 0, 0, 0)})}),
    });
}

// The compass card: 1 a jolt when its bumper is hit.
json compassMachine() {
    // The y scale stays 1 at each key, so the jolt spreads flat: 1.25 times as wide after 0.1
    // seconds and back to size at 0.3.
    return toyMachine({clip(0.3, {track("", "scale", {key(0, 1, 1, 1), key(0.1, 1.25, 1, 1.25), key(0.3, 1, 1, 1)})})});
}

// The gate's lintel: 1 a shiver on a pass, 2 a hard shake, 3 the lift as it opens.
json gateMachine() {
    // Must equal the name of the lintel object in portalGate(), which is a child of the arch that
    // carries the Animator.
    const std::string l = "Gate_Lintel";
    return toyMachine({
        clip(0.3, {track(l, "rotation", {key(0, 0, 0, 0), key(0.1, 0, 0, 4), key(0.2, 0, 0, -4), key(0.3, 0, 0, 0)})}),
        clip(0.5, {track(l, "rotation", {key(0, 0, 0, 0), key(0.1, 0, 0, 10), key(0.2, 0, 0, -10), key(0.35, 0, 0, 6),
                                         key(0.5, 0, 0, 0)})}),
        clip(1.5, {track(l, "position", {key(0, 0, 0, 0), key(0.75, 0, 0.15, 0), key(1.5, 0, 0, 0)})}),
    });
}

json look(const std::string& mesh, json material) { return {{"mesh", mesh}, {"material", std::move(material)}}; }
Obj part(const std::string& name, const std::string& mesh, json material) {
    Obj o(name);
    o.comp("MeshRenderer", look(mesh, std::move(material)));
    return o;
}

// The pirate stands guard before the drop targets; he is a kicker while he stands.
Obj pirate() {
    // Written out here, not taken from layout.h as the skull eye's place is, so moving the drop
    // targets does not move him.
    const P2 at{0.9f, 1.9f};
    // The root holds the collider and the Character, so they do not sit on the figure that starts
    // hidden. The collider's centre at 0.2 and height of 0.4 make it stand on the deck, from 0 to
    // 0.4. The AnimNum values are zero-based places in pirateMachine's list: 0 lunge, 1 reeling, 2
    // falling, 3 rising. Reordering those clips means changing these too.
    Obj o("Toy_Pirate", "toy_pirate_fighter");
    o.layer(kLayerKicker)
        .at(at)
        .comp("CylinderCollider", {{"material", {{"friction", 0.1}, {"bounciness", 0.5}}},
                                   {"radius", 0.14},
                                   {"height", 0.4},
                                   {"center", vec3(0, 0.2, 0)}})
        .comp("AudioSource", {{"playOnAwake", false}})
        .comp("Character", {{"Missiontoy", true},
                            {"coinstoadd", 1},
                            {"index", 50},
                            {"bumperForce", 8.0},
                            {"fight", snd("target_hit")},
                            {"gethit", snd("slingshot")},
                            {"die", snd("drop_target")},
                            {"Points", 5000},
                            {"Toy", ref("toy_pirate")},
                            {"Misja", ref("m_cannon")},
                            {"AnimNum", 0},
                            {"GethitAnimNum", 1},
                            {"DieAnimNum", 2},
                            {"ResurectAnimNum", 3},
                            {"HitsToDefend", 2},
                            {"HitsToDie", 4},
                            {"Toys", refs({"toy_pirate_sparks"})},
                            {"AnimNums", json::array({0})}});
    // The figure: hidden until his mission ends.
    Obj fig("Pirate_Figure", "toy_pirate");
    fig.active(false).tag("AnimatedObject").comp("Animator", {{"controller", "animations/toy_pirate.json"}}).comp("Toys", json::object());
    // The origin lies at his feet, so the lunge and the fall swing the whole body about the deck.
    // With a cylinder's y scale taken as half its height, the parts stack with a slight overlap:
    // legs 0 to 0.16, coat 0.15 to 0.33, then the head from 0.325.
    Obj body("Pirate_Body");
    body.child(part("Pirate_Legs", "cylinder", mat("#3A2A1A", 0.3)).pos(0, 0.08, 0).scale(0.16, 0.08, 0.16));
    body.child(part("Pirate_Coat", "cylinder", mat("#8C1C1C", 0.4)).pos(0, 0.24, 0).scale(0.22, 0.09, 0.22));
    body.child(part("Pirate_Belt", "cylinder", mat("#D0A030", 0.8, 0.8)).pos(0, 0.17, 0).scale(0.23, 0.015, 0.23));
    body.child(part("Pirate_Head", "sphere", mat("#E8C09A", 0.4)).pos(0, 0.4, 0).scale(0.15, 0.15, 0.15));
    body.child(part("Pirate_Hat", "cylinder", mat("#101010", 0.5)).pos(0, 0.48, 0).scale(0.26, 0.02, 0.12));
    body.child(part("Pirate_Hat_Crown", "cylinder", mat("#101010", 0.5)).pos(0, 0.52, 0).scale(0.12, 0.04, 0.12));
    // The offset from the head's centre is about 0.077 long, just over the head's radius of 0.075,
    // so the patch sits on the surface and shows. It also makes negative z his face.
    body.child(part("Pirate_Patch", "sphere", mat("#000000", 0.2)).pos(0.035, 0.42, -0.065).scale(0.04, 0.04, 0.02));
    body.child(part("Pirate_Cutlass", "cube", mat("#D8D8E0", 0.9, 0.9)).pos(0.15, 0.3, -0.08).rot(-30, 0, 0)
                   .scale(0.02, 0.02, 0.26));
    fig.child(body);
    o.child(fig);
    // Sparks on every hit, with the coin's ring.
    Obj sparks("Pirate_Sparks", "toy_pirate_sparks");
    // A sibling of the figure, not its child, so the figure's inactive state does not cover the
    // sparks. The burst of 14 plus 40 a second for 0.3 seconds comes to about 26 particles.
    // ParticleTime repeats the duration, so change both together.
    sparks.tag("AnimatedObject").pos(0, 0.45, 0)
        .rot(-90, 0, 0)
        .comp("ParticleSystem", {{"playOnAwake", false}, {"looping", false}, {"duration", 0.3}, {"burstCount", 14},
                                 {"rateOverTime", 40.0}, {"startLifetime", 0.5}, {"startSpeed", 1.6},
                                 {"startSize", 0.05}, {"startColor", "#FFD040"}, {"shapeAngle", 40.0}})
        .comp("AudioSource", {{"playOnAwake", false}, {"volume", 0.6}})
        .comp("Toys", {{"Mode_Animator", false}, {"Mode_Particle", true}, {"ParticleTime", 0.3}, {"sfx", snd("coin")}});
    o.child(sparks);
    return o;
}

// The compass on the printed rose: a card its bumper jolts, and a needle that points at the ball.
Obj compass() {
    // No collider or hit component here: the jolt has to come from another element, wired to the
    // id "toy_compass", which is what connectToy does.
    Obj o("Toy_Compass", "toy_compass");
    o.tag("AnimatedObject").pos(L::kCentreX, 0.004, -0.55).comp("Animator", {{"controller", "animations/toy_compass.json"}}).comp("Toys", json::object());
    o.child(part("Compass_Card", "cylinder", mat("#E9DDB8", 0.3)).scale(0.5, 0.004, 0.5));
    Obj needle("Compass_Needle");
    // Kompas sits on the needle and not on the root, so that the card is not part of what it acts
    // on.
    needle.pos(0, 0.01, 0).comp("Kompas", {{"followAboveZ", -4.6}});
    // The two halves are 0.26 long and centred 0.13 either side of the origin, so they meet at the
    // pin and the needle turns about its middle.
    needle.child(part("Compass_Needle_North", "cube", mat("#C02020", 0.7, 0.3)).pos(0, 0, 0.13).scale(0.05, 0.012, 0.26));
    needle.child(part("Compass_Needle_South", "cube", mat("#303030", 0.7, 0.5)).pos(0, 0, -0.13).scale(0.05, 0.012, 0.26));
    needle.child(part("Compass_Pin", "cylinder", mat("#D0A030", 0.9, 0.9)).pos(0, 0.01, 0).scale(0.05, 0.01, 0.05));
    o.child(needle);
    return o;
}

// The eye in the skull switch's cap, watching the lower and middle playfield.
Obj skullEye() {
    Obj o("Toy_Skull_Eye");
    o.at(L::kSkullSwitch, 0.33).comp("Toy_Skull_Eye_LookAt_Ball", {{"followBelowZ", 2.5}});
    o.child(part("Skull_Eye_Ball", "sphere", mat("#FFFFFF", 0.9)).scale(0.11, 0.11, 0.11));
    // Iris and pupil are flattened spheres pushed along positive z, the way the eye looks, and
    // each must poke out of the one before to be seen. The ball ends at 0.055, the iris at 0.045 +
    // 0.015 = 0.06, the pupil at 0.057 + 0.006 = 0.063.
    o.child(part("Skull_Eye_Iris", "sphere", mat("#20A040", 0.8)).pos(0, 0, 0.045).scale(0.06, 0.06, 0.03));
    o.child(part("Skull_Eye_Pupil", "sphere", mat("#000000", 0.9)).pos(0, 0, 0.057).scale(0.03, 0.03, 0.012));
    return o;
}

// The portal across the orbit: an arch over the lane the ball runs under, a
// trigger counting passes, and the portal's swirl once it opens.
Obj portalGate() {
    // The orbit lane runs between the outer wall and the orbit wall.
    const double x = (L::kOrbitWallX - L::kHalfWidth) / 2, z = 0.9, w = L::kOrbitWallX + L::kHalfWidth;
    // x is the middle of the lane and w its width, measured from the outer wall at -kHalfWidth to
    // kOrbitWallX. With a half width of 2.5 and the orbit wall at -1.9, x would be -2.2 and w 0.6.
    // The collider is 0.02 narrower, which keeps it 0.01 clear of either wall. The AnimNum values
    // are zero-based places in gateMachine's list: 0 shiver, 1 shake, 2 lift.
    Obj o("Toy_Portal_Gate", "toy_gate");
    o.layer(kLayerLane)
        .pos(x, 0, z)
        .comp("BoxCollider", {{"size", vec3(w - 0.02, 0.3, 0.15)}, {"center", vec3(0, 0.15, 0)}})
        .comp("AudioSource", {{"playOnAwake", false}})
        .comp("Gates", {{"index", 51},
                        {"Sfx_Hit", snd("gate")},
                        {"Points", 2000},
                        {"Toy", ref("toy_gate_arch")},
                        {"Gateclosed", ref("toy_gate_closed")},
                        {"Gateopened", ref("toy_gate_opened")},
                        {"Portal", ref("toy_gate_portal")},
                        {"Misja", ref("m_kraken")},
                        {"Misja2", ref("m_raid")},
                        {"HitsToDefend", 3},
                        {"HitsToDie", 8},
                        {"Working1AnimNum", 0},
                        {"Working2AnimNum", 1},
                        {"OpenedAnimNum", 2}});
    Obj arch("Gate_Arch", "toy_gate_arch");
    arch.tag("AnimatedObject").comp("Animator", {{"controller", "animations/toy_gate.json"}}).comp("Toys", json::object());
    // The pillars are centred on the lane's edges, so half of each one's 0.08 width lies outside.
    // The beam's extra 0.14 carries it 0.03 past their outer faces.
    const double half = w / 2;
    arch.child(part("Gate_Pillar_Left", "cube", mat("#5A4630", 0.3)).pos(-half, 0.3, 0).scale(0.08, 0.6, 0.1));
    arch.child(part("Gate_Pillar_Right", "cube", mat("#5A4630", 0.3)).pos(half, 0.3, 0).scale(0.08, 0.6, 0.1));
    Obj lintel("Gate_Lintel");
    lintel.pos(0, 0.62, 0);
    lintel.child(part("Gate_Lintel_Beam", "cube", mat("#6B5238", 0.3)).scale(w + 0.14, 0.07, 0.12));
    lintel.child(part("Gate_Lintel_Skull", "sphere", mat("#EDE6D0", 0.6)).pos(0, 0.07, -0.05).scale(0.1, 0.1, 0.1));
    arch.child(lintel);
    o.child(arch);
    Obj closed("Gate_Closed", "toy_gate_closed");
    // The factors run -0.75, -0.25, 0.25, 0.75 of the half width, which spaces the bars a quarter
    // of the lane apart and leaves an eighth at each side. Their centre height of 0.46 is also the
    // portal's.
    for (int i = 0; i < 4; ++i)
        closed.child(part("Gate_Bar_" + std::to_string(i), "cylinder", mat("#2A2A2A", 0.7, 0.8))
                         .pos(half * (-0.75 + 0.5 * i), 0.46, 0).scale(0.02, 0.13, 0.02));
    o.child(closed);
    Obj opened("Gate_Opened", "toy_gate_opened");
    opened.child(part("Gate_Glow", "cube", {{"color", "#60C0FF"}, {"emission", "#2080FF"}, {"glossiness", 0.9}})
                     .pos(0, 0.56, 0).scale(w, 0.04, 0.04));
    o.child(opened);
    Obj portal("Gate_Portal", "toy_gate_portal");
    portal.pos(0, 0.46, 0)
        .comp("ParticleSystem", {{"looping", true}, {"duration", 1.0}, {"burstCount", 0}, {"rateOverTime", 30.0},
                                 {"startLifetime", 0.6}, {"startSpeed", 0.4}, {"startSize", 0.04},
                                 {"startColor", "#80D0FF"}, {"shape", "sphere"}, {"shapeRadius", 0.12}});
    // Both blades hang on one turning parent. The second is the same bar rolled by 90 degrees, so
    // together they form a cross.
    Obj swirl("Gate_Portal_Swirl");
    swirl.comp("Rotation", json::object());
    swirl.child(part("Gate_Portal_Blade_A", "cube", {{"color", "#4080FF"}, {"emission", "#3060FF"}, {"glossiness", 0.9}})
                    .scale(0.3, 0.03, 0.01));
    swirl.child(part("Gate_Portal_Blade_B", "cube", {{"color", "#40C0FF"}, {"emission", "#3090FF"}, {"glossiness", 0.9}})
                    .rot(0, 0, 90).scale(0.3, 0.03, 0.01));
    portal.child(swirl);
    o.child(portal);
    return o;
}

}  // namespace

// The ids inside are fixed strings, so a second copy in the same scene would repeat them and make
// the references ambiguous.
Obj table1Toys() {
    Obj o("Toys");
    o.child(pirate()).child(compass()).child(skullEye()).child(portalGate());
    return o;
}

void connectToy(Obj& element, const std::string& type, const std::string& toyId, int number) {
    // Runs on after a match, so several components of the same type are all wired. If none
    // matches, nothing is wired and no error is raised.
    for (auto& c : element.j["components"])
        if (c["type"] == type) {
            // Replaces a toy and number set earlier. These are the same keys the pirate's
            // Character uses, where 0 stands for the first clip, Move_1.
            c["Toy"] = ref(toyId);
            c["AnimNum"] = number;
        }
}

// The paths must match the "controller" strings in pirate(), compass() and portalGate(). A new toy
// with an Animator needs an entry here; the skull's eye has none because it carries no Animator.
std::vector<std::pair<std::string, json>> toyAnimationFiles() {
    return {{"animations/toy_pirate.json", pirateMachine()},
            {"animations/toy_compass.json", compassMachine()},
            {"animations/toy_gate.json", gateMachine()}};
}

}  // namespace tablegen
