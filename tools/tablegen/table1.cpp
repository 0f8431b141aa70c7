// The first table, "Skull Cove": a pirate table of bumpers, slingshots,
// targets, lanes and an orbit, written as scene data.
#include "tablegen/table1.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tablegen/display.h"
#include "tablegen/game_interface.h"
#include "tablegen/layout.h"
#include "tablegen/leaderboard_panels.h"
#include "tablegen/scene_json.h"
#include "tablegen/audio_minigame.h"
#include "tablegen/spinners_holes.h"
#include "tablegen/toys.h"

namespace tablegen {
namespace {

namespace L = layout;

// Collision layers of this table (the behaviours name some of them):
//  8 playfield surface and lid, 9 flipper bats, 10 walls and posts, 11 kickers,
//  12 targets and switches, 13 plunger lane parts, 14 balls.
constexpr int kLayerSurface = 8;
constexpr int kLayerFlipper = 9;
constexpr int kLayerWall = 10;
constexpr int kLayerKicker = 11;
constexpr int kLayerTarget = 12;
// Apart from the plunger lane's parts, this layer carries the trigger volumes on the playfield:
// rollovers, gates, the drain, the nudge zones and the lamps that react to a ball.
constexpr int kLayerLane = 13;
constexpr int kLayerBall = 14;

// Surfaces: the ball's own material is averaged with each of these.
const json kWallMat = physMat(0.15, 0.45);
// These materials are filled in while the program starts, before main runs. Building the scene
// from another file's static initialiser could therefore find them still empty.
const json kRubberMat = physMat(0.3, 0.75);
const json kFloorMat = physMat(0.25, 0.0);
const json kFlipperMat = physMat(0.1, 0.35);
const json kTargetMat = physMat(0.2, 0.3);

// Colours.
const char* kBrass = "#C9A24A";
const char* kChrome = "#D6D9DE";
const char* kRubber = "#1A1A1A";
const char* kRedRubber = "#B0201C";
const char* kPlastic = "#B8332B";

const char* kTexPlayfield = "textures/table1_playfield.png";

// Callers pass the bare name: snd("bumper") gives "sounds/bumper.wav".
std::string snd(const std::string& name) { return "sounds/" + name + ".wav"; }

// "#RRGGBB" at a third of its brightness: the unlit look of a lamp insert.
std::string dim(const std::string& color) {
    // Reads the six digits after the '#', so an alpha suffix would be ignored, and text that does
    // not start with a hex digit there makes stoul throw. "#FF3020" becomes 255/3, 48/3 and 32/3,
    // that is 85, 16 and 10, written "#55100A".
    const unsigned v = unsigned(std::stoul(color.substr(1, 6), nullptr, 16));
    // Room for '#', six digits and the closing null; each channel is at most 85 here, so two
    // digits always suffice.
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", ((v >> 16) & 255) / 3, ((v >> 8) & 255) / 3, (v & 255) / 3);
    return out;
}

// The colour of a lit insert: its own, a third of the way to white (a bulb
// behind coloured plastic burns paler than the plastic).
std::string hot(const std::string& color) {
    const unsigned v = unsigned(std::stoul(color.substr(1, 6), nullptr, 16));
    // Moves a channel a third of its distance to 255, so it cannot overflow: 255 stays 255, 48
    // becomes 48 + 207/3 = 117 and 32 becomes 32 + 223/3 = 106. "#FF3020" thus turns into
    // "#FF756A".
    auto up = [](unsigned c) { return (c + (255 - c) / 3) & 255; };
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", up((v >> 16) & 255), up((v >> 8) & 255), up(v & 255));
    return out;
}

// A visible straight wall piece with no collider (the WallPath collides).
Obj wallPiece(const std::string& name, P2 a, P2 b, double height, double thickness, const json& material) {
    // The cube is centred on the segment with its length along local x, and half the height lifts
    // its foot to the playfield. It is longer than the segment by half a thickness, a quarter at
    // each end, so that neighbouring pieces overlap at a bend instead of showing a notch. With a
    // thickness of 0.06, each end reaches 0.015 past its point.
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len = std::sqrt(dx * dx + dz * dz);
    Obj o(name);
    o.pos((a.x + b.x) / 2, height / 2, (a.z + b.z) / 2)
        .yaw(yawAlong(dx, dz))
        .scale(len + thickness * 0.5, height, thickness)
        .comp("MeshRenderer", renderer("cube", material));
    return o;
}

// The centre line the engine samples for an arc.
std::vector<P2> arcPoints(P2 c, double r, double a0, double a1, int segments) {
    // Angles are in degrees, from +x towards +z. Both ends are included, so n segments give n + 1
    // points: 0 to 180 in 24 segments gives 25 points, 7.5 degrees apart. `segments` must be at
    // least 1, as zero would divide zero by zero.
    std::vector<P2> p;
    for (int i = 0; i <= segments; ++i) {
        const double a = (a0 + (a1 - a0) * i / segments) * M_PI / 180.0;
        p.push_back({float(c.x + r * std::cos(a)), float(c.z + r * std::sin(a))});
    }
    return p;
}

// The second number of each pair is the depth z, since a wall path lies flat on the playfield.
json points(const std::vector<P2>& pts) {
    json a = json::array();
    for (const auto& p : pts) a.push_back(vec2(p.x, p.z));
    return a;
}

// A wall along a polyline: one WallPath collider and drawn pieces.
Obj wall(const std::string& name, const std::vector<P2>& pts, const json& look, const json& surface = kWallMat,
         double height = L::kWallHeight, double thickness = L::kWallThickness) {
    // `surface` decides how the ball bounces and `look` how the pieces are drawn; they are
    // independent. The single collider follows the whole polyline, so a ball rolling along it
    // meets no joints between separate boxes, while n points are drawn as n - 1 pieces.
    Obj o(name);
    o.layer(kLayerWall)
        .comp("WallPath", {{"material", surface}, {"points", points(pts)}, {"height", height}, {"thickness", thickness}})
        .comp("AudioSource", {{"clip", snd("ball_collision")}})
        .comp("CollisionSound", {{"a_hit", snd("ball_collision")}, {"volumMax", 0.15}});
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        o.child(wallPiece(name + "_Piece" + std::to_string(i), pts[i], pts[i + 1], height, thickness, look));
    return o;
}

// The collider gets the arc's parameters and the drawn pieces are sampled here from the same ones.
// Both must use the same centre, radius, angles and segment count, or the ball would bounce off a
// curve other than the one on show.
Obj arcWall(const std::string& name, P2 c, double r, double a0, double a1, int segments, const json& look) {
    Obj o(name);
    o.layer(kLayerWall).comp("WallPath", {{"material", kWallMat},
                                          {"arcCenter", vec2(c.x, c.z)},
                                          {"arcRadius", r},
                                          {"arcStartAngle", a0},
                                          {"arcEndAngle", a1},
                                          {"arcSegments", segments},
                                          {"height", L::kWallHeight},
                                          {"thickness", L::kWallThickness}})
        .comp("AudioSource", {{"clip", snd("ball_collision")}})
        .comp("CollisionSound", {{"a_hit", snd("ball_collision")}, {"volumMax", 0.15}});
    const auto p = arcPoints(c, r, a0, a1, segments);
    for (size_t i = 0; i + 1 < p.size(); ++i)
        o.child(wallPiece(name + "_Piece" + std::to_string(i), p[i], p[i + 1], L::kWallHeight, L::kWallThickness,
                          look));
    return o;
}

// A metal post wearing a rubber ring.
Obj post(const std::string& name, P2 at, double radius = 0.05) {
    // `radius` is that of the core; the collider adds 0.02 for the rubber, so the default post
    // stops a ball at 0.07 from its centre. The drawn ring is (0.05 + 0.02) * 2 = 0.14 across and
    // so matches the collider, while the pin inside it is drawn thinner.
    Obj o(name);
    o.layer(kLayerWall)
        .at(at)
        .comp("CylinderCollider", {{"material", kRubberMat},
                                   {"radius", radius + 0.02},
                                   {"height", L::kWallHeight},
                                   {"center", vec3(0, L::kWallHeight / 2, 0)}})
        .comp("AudioSource", {{"clip", snd("ball_collision")}})
        .comp("CollisionSound", {{"a_hit", snd("ball_collision")}, {"volumMax", 0.25}});
    Obj pin(name + "_Pin");
    pin.pos(0, 0.2, 0).scale(radius * 1.4, 0.2, radius * 1.4).comp("MeshRenderer", renderer("cylinder", mat(kChrome, 0.9, 0.9)));
    Obj ring(name + "_Rubber");
    ring.pos(0, 0.12, 0).scale((radius + 0.02) * 2, 0.05, (radius + 0.02) * 2).comp("MeshRenderer", renderer("cylinder", mat(kRedRubber, 0.3)));
    o.child(pin).child(ring);
    return o;
}

// A lamp insert: a flat disc on the playfield whose glow the lamp behaviour switches.
Obj lamp(const std::string& name, const std::string& id, P2 at, const std::string& color, double size = 0.16,
         bool blinking = false, bool on = false) {
    // The object's id is what groups, missions and behaviours use to switch the lamp. The halo's
    // id is derived from it by adding "_glow", so two lamps with the same id would also share a
    // halo id. `color` has to be plain "#RRGGBB", because dim() and hot() read six digits and the
    // halo appends its own alpha.
    Obj o(name, id);
    // Unlit it shows a dark tint of its colour; lit, the emission makes it glow
    // and a soft halo spreads round it on the playfield.
    o.at(at, 0.004).scale(size, 0.004, size).comp("MeshRenderer", renderer("cylinder", matGlow(dim(color), "#000000")));
    o.comp("ChangeSpriteRenderer", {{"On", on},
                                    {"b_Blinking", blinking},
                                    {"Emission_Off_", "#00000000"},
                                    {"Emission_On", hot(color)},
                                    {"Blyskmobile", tablegen::ref(id + "_glow")}});
    // Positions and scales here are multiplied by the insert's own scale. The insert reaches from
    // 0 to 0.008 above the playfield, and the halo lies at 0.004 + 1.5 * 0.004 = 0.010. Its width
    // is 10 * 0.3 = 3 times the insert's, so a lamp of 0.16 gets a halo of 0.48. It starts
    // inactive and the lamp behaviour holds the reference to it.
    Obj halo(name + "_Glow", id + "_glow");
    // Just above the insert's top; the plane is ten units wide, so three insert widths.
    halo.active(false).pos(0, 1.5, 0).scale(0.3, 1, 0.3);
    // "E0" becomes the alpha digits after the six colour digits: "#FF3020" gives "#FF3020E0".
    halo.comp("MeshRenderer", renderer("plane", json{{"color", color + "E0"},
                                                     {"mainTexture", "textures/lamp_glow.png"},
                                                     {"blend", "additive"},
                                                     {"lit", false}}));
    o.child(halo);
    return o;
}

// A lamp with a hit timer: bumpers and slingshots flash theirs.
Obj timedLamp(const std::string& name, const std::string& id, P2 at, const std::string& color, double size = 0.16) {
    Obj o = lamp(name, id, at, color, size);
    // The same 0.2 as on the bumper caps, which build their lamp themselves.
    o.comp("LedSwitchOff", {{"Timer", 0.2}});
    return o;
}

// The id of the playfield element that reports `index`, for the missions' groups.
std::string elementId(int index) { return "el_" + std::to_string(index); }

// Which missions hear each element's hits (their object ids).
const std::vector<std::string>& missionListeners(int index) {
    // Has to agree with missions(): an element named in a mission's obj_Grp_1 or obj_Grp_2 needs
    // that mission in its entry here, or its hits are never reported there. Bumper 0, for example,
    // serves Cannon Fire, Kraken Hunt and Broadside, so one hit is reported to three missions.
    static const std::map<int, std::vector<std::string>> listeners = {
        {0, {"m_cannon", "m_kraken", "m_broadside"}},
        {1, {"m_cannon", "m_kraken", "m_broadside"}},
        {2, {"m_cannon", "m_kraken", "m_broadside"}},
        {3, {"m_rum", "m_raid", "m_keg"}},      {4, {"m_rum", "m_raid", "m_keg"}},
        {5, {"m_rum", "m_raid", "m_keg"}},      {10, {"m_bank"}},              {11, {"m_bank"}},
        {12, {"m_bank"}},                       {31, {"m_kraken", "m_raid"}},
        {kSpinnerIndex, {"m_maelstrom"}},     {kHoleIndex, {"m_locker"}}};
    // Static like the map, because the function returns a reference and a local list would be gone
    // by the time the caller reads it. Indices without an entry, such as the slingshots' 20 and
    // 21, end up here.
    static const std::vector<std::string> none;
    const auto it = listeners.find(index);
    return it == listeners.end() ? none : it->second;
}

// The fields an element's behaviour needs to report a hit: its own number, the missions to tell
// and the method to call on them. The other settings of the behaviour are merged in on top.
json hitReport(int index) {
    return json{{"index", index}, {"Parent_Manager", refs(missionListeners(index))}, {"functionToCall", "Counter"}};
}

// On a shared key the value from `b` wins. The merge goes one level deep: a nested object or array
// in `b` replaces the one in `a` as a whole.
json merge(json a, const json& b) {
    for (auto& [k, v] : b.items()) a[k] = v;
    return a;
}

// ---------------------------------------------------------------- parts

Obj cabinet() {
    // The cabinet is for the eye only: its parts have no colliders, and the ball is kept in by
    // walls(), playfield() and lid().
    Obj o("Cabinet");
    const json wood = matTex("textures/wood.png", "#FFFFFF", 0.35);
    const double railH = 0.55;
    // A rail is centred at 0.55/2 - 0.1 = 0.175, so it runs from -0.1 to 0.45. Its foot meets the
    // top of the cabinet body, which is centred at -0.45 with a height of 0.7 and therefore ends
    // at -0.1 too.
    auto rail = [&](const std::string& n, double x, double z, double sx, double sz) {
        Obj r(n);
        r.pos(x, railH / 2 - 0.1, z).scale(sx, railH, sz).comp("MeshRenderer", renderer("cube", wood));
        return r;
    };
    o.child(rail("Rail_Left", -L::kHalfWidth - 0.14, 0, 0.2, 2 * L::kHalfLength + 0.5));
    o.child(rail("Rail_Right", L::kHalfWidth + 0.14, 0, 0.2, 2 * L::kHalfLength + 0.5));
    // 0.48 wider than the playfield because each side rail's outer face lies 0.14 + 0.1 = 0.24
    // outside it; the corners close flush.
    o.child(rail("Rail_Top", 0, L::kHalfLength + 0.14, 2 * L::kHalfWidth + 0.48, 0.2));
    // The lockdown bar and apron at the bottom.
    Obj bar("Lockdown_Bar");
    bar.pos(0, 0.3, -L::kHalfLength - 0.16).scale(2 * L::kHalfWidth + 0.48, 0.16, 0.22)
        .comp("MeshRenderer", renderer("cube", mat(kChrome, 0.55, 0.8)));  // brushed: polished, its flat top would glare white
    o.child(bar);
    Obj apron("Apron");
    apron.pos(L::kCentreX, 0.02, -4.85).scale(4.4, 0.04, 0.3).comp("MeshRenderer", renderer("cube", mat("#2A1A10", 0.4)));
    o.child(apron);
    // Cabinet body under the playfield.
    Obj body("Cabinet_Body");
    body.pos(0, -0.45, 0).scale(2 * L::kHalfWidth + 0.48, 0.7, 2 * L::kHalfLength + 0.5)
        .comp("MeshRenderer", renderer("cube", wood));
    o.child(body);
    return o;
}

Obj playfield() {
    // The plane mesh is ten units wide, so a scale of half the width over 5 stretches it to the
    // full width, and the same goes for the length. The collider's size of 10 is scaled along with
    // it. Height is not scaled: the box is 0.2 thick and centred at -0.1, which puts its top
    // exactly at 0, the level other parts are measured from.
    Obj o("Playfield");
    o.layer(kLayerSurface)
        .scale(L::kHalfWidth / 5.0, 1, L::kHalfLength / 5.0)
        .comp("MeshRenderer", renderer("plane", matTex(kTexPlayfield, "#FFFFFF", 0.55)))
        .comp("BoxCollider", {{"material", kFloorMat}, {"size", vec3(10, 0.2, 10)}, {"center", vec3(0, -0.1, 0)}});
    return o;
}

Obj lid() {
    // An unseen ceiling, with a collider and no renderer, that keeps a hopping ball from leaving
    // over the walls. The slab is 0.1 thick and centred 0.05 above kLidHeight, so its underside is
    // at kLidHeight. It reaches 0.2 past the playfield on each side to leave no slit at the edge.
    Obj o("Lid");
    o.layer(kLayerSurface)
        .pos(0, L::kLidHeight + 0.05, 0)
        .comp("BoxCollider", {{"material", kWallMat}, {"size", vec3(2 * L::kHalfWidth + 0.4, 0.1, 2 * L::kHalfLength + 0.4)}});
    return o;
}

Obj walls() {
    // Gathers the fixed walls, guides and posts. The side walls stop at the height of the arch's
    // centre, where the arch takes over at 0 and 180 degrees; they join without a gap as long as
    // the arch's centre plus and minus its radius gives the side walls' x.
    Obj o("Walls");
    const json metal = matTex("textures/metal.png", "#C0C4CC", 0.8);
    const json woodWall = matTex("textures/wood.png", "#E0C8A8", 0.4);
    const float W = L::kHalfWidth, H = L::kHalfLength;
    o.child(wall("Wall_Left", {{-W, -H}, {-W, L::kArcCentre.z}}, woodWall));
    o.child(wall("Wall_Right", {{W, -H}, {W, L::kArcCentre.z}}, woodWall));
    o.child(wall("Wall_Bottom", {{-W, -H}, {W, -H}}, woodWall));
    o.child(arcWall("Wall_Top_Arch", L::kArcCentre, L::kArcRadius, 0, 180, 24, woodWall));
    // Shooter lane wall.
    o.child(wall("Wall_Shooter_Lane", {{L::kLaneWallX, -H}, {L::kLaneWallX, L::kLaneTopZ}}, metal));
    // Inlane guides and the apron walls that lead to the flippers.
    const auto lg = L::leftGuide();
    std::vector<P2> rg;
    // Mirroring keeps the order of the points, so rg[0] is the counterpart of lg[0] and the posts
    // below can use the same position in both lists. The mirror line is kCentreX, the middle
    // between the flippers, and not x = 0.
    for (auto p : lg) rg.push_back(mirror(p, L::kCentreX));
    o.child(wall("Guide_Inlane_Left", lg, metal));
    o.child(wall("Guide_Inlane_Right", rg, metal));
    // Treasure orbit wall.
    o.child(wall("Wall_Orbit", {{L::kOrbitWallX, L::kOrbitBottomZ}, {L::kOrbitWallX, L::kOrbitTopZ}}, metal));
    o.child(wall("Rubber_Orbit_Deflector", L::orbitDeflector(), mat(kRubber, 0.3), kRubberMat, L::kWallHeight, 0.06));
    o.child(post("Post_Orbit_Deflector", L::orbitDeflector().back()));
    // Backing of the drop-target bank.
    o.child(wall("Wall_Drop_Backing", L::dropBacking(), metal));
    // Top lane guides.
    const auto& g = L::topLaneGuides();
    // One guide more than there are lanes: lane i lies between guides i and i + 1, and the
    // rollovers, lamps and gates count the same way. The post at the lower end has the default
    // core of 0.05 and the one at the upper end a smaller core of 0.03, which takes less of the
    // lane's entrance.
    for (size_t i = 0; i < g.size(); ++i) {
        o.child(wall("Guide_Top_Lane_" + std::to_string(i), {{g[i], L::kTopLaneBottomZ}, {g[i], L::kTopLaneTopZ}},
                     metal, kWallMat, L::kWallHeight, 0.05));
        o.child(post("Post_Top_Lane_" + std::to_string(i), {g[i], L::kTopLaneBottomZ}));
        o.child(post("Post_Top_Lane_End_" + std::to_string(i), {g[i], L::kTopLaneTopZ}, 0.03));
    }
    // Posts with rubbers at the guide ends and the orbit mouth.
    o.child(post("Post_Inlane_Left", lg[0]));
    o.child(post("Post_Inlane_Right", rg[0]));
    o.child(post("Post_Orbit", {L::kOrbitWallX, L::kOrbitBottomZ}));
    // Round ends on every free wall end, so no ball balances on a square one.
    o.child(post("Post_Orbit_Top", {L::kOrbitWallX, L::kOrbitTopZ}));
    o.child(post("Post_Drop_Bank", L::dropBacking().back()));
    return o;
}

// The slingshot: a plastic triangle with rubber sides; only the inner face kicks.
Obj slingshot(const std::string& name, const std::vector<P2>& tri, bool left, int index, const std::string& ledId) {
    // `tri` must come in the order top, bottom, bottom-inner, since the points are told apart by
    // position alone. The frame covers the sides from a to b and from b to c, and the kicker
    // covers the side from a to c. `left` only turns the plastic cover; the direction of the kick
    // follows from the points.
    Obj o(name);
    const P2 a = tri[0], b = tri[1], c = tri[2];
    // The closed rubber outline (passive sides).
    o.child(wall(name + "_Frame", {a, b, c}, mat(kRubber, 0.3), kRubberMat, L::kWallHeight, 0.06));
    // The kicking face from top (a) to bottom-inner (c).
    const double dx = c.x - a.x, dz = c.z - a.z;
    const double len = std::sqrt(dx * dx + dz * dz);
    // The face normal points into the playfield, away from the triangle.
    double nx = -dz / len, nz = dx / len;
    // The centroid serves as a point that is surely inside the triangle.
    const double mx = (a.x + b.x + c.x) / 3, mz = (a.z + b.z + c.z) / 3;
    // A normal has two possible signs, and mirroring the triangle swaps them, so the sign is
    // tested. With a (0,1), b (0,0), c (1,0) the normal is (0.71, 0.71) and the step from centroid
    // to face (0.17, 0.17); the product is positive and the sign stays. With c at (-1,0) the
    // normal comes out as (0.71, -0.71) against a step of (-0.17, 0.17), so it is turned to
    // (-0.71, 0.71).
    if (nx * ((a.x + c.x) / 2 - mx) + nz * ((a.z + c.z) / 2 - mz) < 0) nx = -nx, nz = -nz;
    Obj kick(name + "_Kicker");
    kick.layer(kLayerKicker).pos((a.x + c.x) / 2, 0, (a.z + c.z) / 2).yaw(yawForward(nx, nz));
    // The kicker's forward axis is the face normal, which leaves the length of the face along
    // local x. The box ends 0.04 short of each corner, where the posts placed at a and c take the
    // ball instead.
    kick.comp("BoxCollider", {{"material", kRubberMat},
                              {"size", vec3(len - 0.08, L::kWallHeight, 0.06)},
                              {"center", vec3(0, L::kWallHeight / 2, 0)}})
        .comp("AudioSource", {{"clip", snd("slingshot")}, {"volume", 0.8}})
        .comp("Slingshot", merge(hitReport(index), {{"Slingshot_force", 7.0},
                                                    {"ForceMinimum", 1.0},
                                                    {"relativeVelocityMax", 1.0},
                                                    {"Sfx_Hit", snd("slingshot")},
                                                    {"Points", 500},
                                                    {"obj_Led", ref(ledId)}}));
    Obj band(name + "_Band");
    band.pos(0, 0.12, 0).scale(len - 0.06, 0.08, 0.05).comp("MeshRenderer", renderer("cube", mat(kRubber, 0.3)));
    kick.child(band);
    o.child(kick);
    // The plastic cover on top, printed red.
    Obj plastic(name + "_Plastic");
    // Sits at the triangle's centroid just above the walls and has no collider.
    plastic.pos(mx, L::kWallHeight + 0.02, mz).scale(0.34, 0.02, 0.9).yaw(left ? -12 : 12)
        .comp("MeshRenderer", renderer("cube", json{{"color", kPlastic}, {"glossiness", 0.9}, {"blend", "transparent"}}));
    o.child(plastic);
    o.child(post(name + "_Post_Top", a, 0.04));
    o.child(post(name + "_Post_Bottom", b, 0.04));
    o.child(post(name + "_Post_Inner", c, 0.04));
    return o;
}

// A flipper: the bat is a rigid body on a hinge about the playfield normal.
Obj flipper(const std::string& name, P2 pivot, bool left) {
    // The id is fixed by side, as the collision sound below refers to the flipper by it. Local x
    // runs from the pivot to the tip: with a rest angle of 30, the left bat would lie at 30 and
    // the right one at 150, its mirror image.
    Obj o(name, left ? "flipper_left" : "flipper_right");
    const double yaw = left ? L::kFlipperRestDegrees : 180.0 - L::kFlipperRestDegrees;
    const double h = 0.195;  // bat height
    // The body's origin (its centre of mass) is at the ball's centre height, so a ball
    // pressing on the bat does not tip it about its length; the bat clears the floor.
    const double y0 = 0.005 - L::kBallRadius;
    const double len = L::kFlipperLength;
    // The motor's speed and force are written down but it starts switched off, so at rest the
    // spring with target 0 holds the bat against the lower limit. The limits confine the swing to
    // 0 up to kFlipperStrokeDegrees. Gravity is off because the bat would otherwise sag along the
    // tilted table.
    o.tag("Flipper")
        .layer(kLayerFlipper)
        .at(pivot, L::kBallRadius)
        .yaw(yaw)
        .comp("RigidBody", {{"mass", 0.04}, {"angularDrag", 0.0}, {"useGravity", false}})
        .comp("HingeJoint", {{"anchor", vec3(0, 0, 0)},
                             // Both bats swing up for a positive angle.
                             {"axis", vec3(0, left ? -1 : 1, 0)},
                             {"useMotor", false},
                             {"motor", {{"targetVelocity", 1800}, {"force", 120}}},
                             {"useSpring", true},
                             {"spring", {{"spring", 2}, {"damper", 0.05}, {"targetPosition", 0}}},
                             {"useLimits", true},
                             {"limits", {{"min", 0}, {"max", L::kFlipperStrokeDegrees}}}})
        .comp("AudioSource", {{"clip", snd("flipper_up")}, {"volume", 1.0}})
        // The ball's knock on the bat plays through the flipper's own source.
        .comp("CollisionSound", {{"a_hit", snd("ball_collision")}, {"volumMax", 0.3}, {"b_Flipper", true},
                                 {"Flipper", ref(left ? "flipper_left" : "flipper_right")}})
        .comp("Flippers", {{"b_Flipper_Left", left},
                           {"b_Flipper_Right", !left},
                           {"name_F", left ? "left shift" : "right shift"},
                           {"Sfx_Flipper", snd("flipper_up")}});
    // Colliders: a round base, a round tip and the body between them.
    const double r0 = L::kFlipperBaseRadius, r1 = L::kFlipperTipRadius;
    // The five colliders sit on child objects and together form the shape of the one rigid body
    // above them. They share the height h and the centre y0 + h / 2, so the ball meets the same
    // upright profile along the whole bat.
    Obj shape(name + "_Shape");
    shape.layer(kLayerFlipper)
        .comp("CylinderCollider", {{"material", kFlipperMat}, {"radius", r0}, {"height", h}, {"center", vec3(0, y0 + h / 2, 0)}});
    // Set back by its own radius, so that the round end finishes exactly at the flipper's length.
    Obj tip(name + "_Tip");
    tip.layer(kLayerFlipper)
        .pos(len - r1, 0, 0)
        .comp("CylinderCollider", {{"material", kFlipperMat}, {"radius", r1}, {"height", h}, {"center", vec3(0, y0 + h / 2, 0)}});
    // The body: a box whose faces touch both circles (tapered by a slight turn is not
    // possible with one box, so its width is the tip's and two wedges fill the base).
    const double bodyLen = len - r1;
    Obj body(name + "_Body");
    body.layer(kLayerFlipper)
        .pos(bodyLen / 2, 0, 0)
        .comp("BoxCollider", {{"material", kFlipperMat}, {"size", vec3(bodyLen, h, 2 * r1)}, {"center", vec3(0, y0 + h / 2, 0)}});
    const double half = (r0 - r1);
    // The angle by which a side must turn to run from the base circle to the smaller tip circle.
    // Radii of 0.1 and 0.05 over a length of 1 would give atan(0.05), about 2.9 degrees.
    const double wedgeAngle = std::atan2(half, bodyLen) * 180.0 / M_PI;
    Obj upper(name + "_Edge_Upper"), lower(name + "_Edge_Lower");
    const double edgeT = 0.03;
    // A thin strip along one side of the bat. Its middle is placed at the mean of both radii less
    // half its own thickness, which brings its outer face to that mean: 0.075 for radii of 0.1 and
    // 0.05. This strip and the lower one turn by opposite angles, so they close in on each other
    // towards the tip.
    upper.layer(kLayerFlipper)
        .pos(bodyLen / 2, 0, -(r0 + r1) / 2 + edgeT / 2)
        .yaw(-wedgeAngle)
        .comp("BoxCollider", {{"material", kFlipperMat}, {"size", vec3(bodyLen, h, edgeT)}, {"center", vec3(0, y0 + h / 2, 0)}});
    lower.layer(kLayerFlipper)
        .pos(bodyLen / 2, 0, (r0 + r1) / 2 - edgeT / 2)
        .yaw(wedgeAngle)
        .comp("BoxCollider", {{"material", kFlipperMat}, {"size", vec3(bodyLen, h, edgeT)}, {"center", vec3(0, y0 + h / 2, 0)}});
    // Drawn: white plastic bat, red rubber round it, a chrome pivot.
    const json white = mat("#F2EEE4", 0.7);
    const json rubber = mat(kRedRubber, 0.3);
    // What is seen carries no colliders, so it can be changed without altering play, though the
    // two should keep the same outline. The rubber is drawn 0.01 outside the round colliders.
    // Cylinders take h / 2 as their scale because that mesh is two units tall, while the cube
    // takes the full height.
    Obj look(name + "_Look");
    look.child(Obj(name + "_Look_Base").pos(0, y0 + h / 2, 0).scale(2 * r0 + 0.02, h / 2, 2 * r0 + 0.02)
                   .comp("MeshRenderer", renderer("cylinder", rubber)));
    look.child(Obj(name + "_Look_Tip").pos(len - r1, y0 + h / 2, 0).scale(2 * r1 + 0.02, h / 2, 2 * r1 + 0.02)
                   .comp("MeshRenderer", renderer("cylinder", rubber)));
    look.child(Obj(name + "_Look_Body").pos(bodyLen / 2, y0 + h / 2, 0).scale(bodyLen, h * 0.96, r0 + r1 + 0.02)
                   .comp("MeshRenderer", renderer("cube", rubber)));
    look.child(Obj(name + "_Look_Top").pos(bodyLen / 2, y0 + h + 0.005, 0).scale(bodyLen, 0.01, r0 + r1 - 0.02)
                   .comp("MeshRenderer", renderer("cube", white)));
    look.child(Obj(name + "_Look_Pivot").pos(0, y0 + h + 0.01, 0).scale(0.07, 0.02, 0.07)
                   .comp("MeshRenderer", renderer("cylinder", mat(kChrome, 0.9, 0.9))));
    o.child(shape).child(tip).child(body).child(upper).child(lower).child(look);
    return o;
}

// The index is also the bumper's place in the layout list, and elementId() turns it into the id
// that the missions refer to. `ledId` goes to the cap, and the behaviour gets a reference to the
// same id, so a hit lights the bumper's own cap.
Obj bumper(const L::Bumper& b, int index, const std::string& ledId) {
    Obj o(b.name, elementId(index));
    const double r = L::kBumperRadius;
    o.layer(kLayerKicker)
        .at(b.at)
        .comp("CylinderCollider", {{"material", physMat(0.1, 0.5)}, {"radius", r}, {"height", 0.4}, {"center", vec3(0, 0.2, 0)}})
        .comp("AudioSource", {{"clip", snd("bumper")}, {"volume", 0.9}})
        .comp("Bumper_js", merge(hitReport(index), {{"bumperForce", 9.0},
                                                    {"Sfx_Hit", snd("bumper")},
                                                    {"Points", 1000},
                                                    {"obj_Led", ref(ledId)}}));
    // The drawn parts stack up with small overlaps: base 0 to 0.06, skirt 0.04 to 0.20, body 0.18
    // to 0.34, cap 0.33 to 0.39. The skirt is as wide as the collider, which is 0.4 tall, so the
    // ball appears to strike the chrome.
    o.child(Obj(b.name + "_Base").pos(0, 0.03, 0).scale(2 * r + 0.12, 0.03, 2 * r + 0.12)
                .comp("MeshRenderer", renderer("cylinder", mat("#202020", 0.4))));
    o.child(Obj(b.name + "_Skirt").pos(0, 0.12, 0).scale(2 * r, 0.08, 2 * r)
                .comp("MeshRenderer", renderer("cylinder", mat(kChrome, 0.9, 0.9))));
    o.child(Obj(b.name + "_Body").pos(0, 0.26, 0).scale(2 * r - 0.06, 0.08, 2 * r - 0.06)
                .comp("MeshRenderer", renderer("cylinder", mat("#F4F0E6", 0.6))));
    // The cap is the bumper's lamp: it glows on a hit.
    Obj cap(b.name + "_Cap", ledId);
    // The cap carries its own lamp behaviours instead of coming from timedLamp(), as its look is a
    // printed texture and it has no halo.
    cap.pos(0, 0.36, 0)
        .scale(2 * r + 0.04, 0.03, 2 * r + 0.04)
        .comp("MeshRenderer", renderer("cylinder", json{{"color", "#FFFFFF"}, {"mainTexture", "textures/bumper_cap.png"},
                                                        {"emission", "#000000"}, {"glossiness", 0.8}}))
        .comp("ChangeSpriteRenderer", {{"Emission_Off_", "#00000000"}, {"Emission_On", "#FFB040"}})
        .comp("LedSwitchOff", {{"Timer", 0.2}});
    o.child(cap);
    o.child(Obj(b.name + "_Light").pos(0, 0.5, 0).comp("Light", {{"lightType", "point"}, {"color", "#FFB060"},
                                                                  {"intensity", 0.6}, {"range", 1.2}}));
    return o;
}

// The starting height of 0.11 has to equal ActivatePosY, the raised position. Raised, the face of
// 0.3 reaches from -0.04 to 0.26; at DesactivatePosY, -0.25, its top is at -0.10 and the ball
// passes over it. The same behaviour serves drop targets, stand-ups and the treasure post.
Obj target(const std::string& name, P2 at, double faceYaw, bool drop, int index, const std::string& id = {},
           double width = 0.3, int points = 0) {
    // Drop targets and the treasure post bring an id of their own because others refer to them by
    // it; the rest get the one made from the index.
    Obj o(name, id.empty() ? elementId(index) : id);
    // Zero means the usual score, 2500 for a drop target and 1500 for a stand-up, so a target
    // without points cannot be made through this function.
    if (points == 0) points = drop ? 2500 : 1500;
    // The drawn face is the collider's box.
    o.layer(kLayerTarget)
        .pos(at.x, 0.11, at.z)
        .yaw(faceYaw)
        .scale(width, 0.3, 0.06)
        .comp("BoxCollider", {{"material", kTargetMat}, {"size", vec3(1, 1, 1)}})
        .comp("MeshRenderer", renderer("cube", mat(drop ? "#E8C040" : "#D03828", 0.6)))
        .comp("AudioSource", {{"clip", snd(drop ? "drop_target" : "target_hit")}, {"volume", 0.8}})
        .comp("Target", merge(hitReport(index), {{"b_Drop_Target", drop},
                                                 {"MinMagnitude", 0.5},
                                                 {"ActivatePosY", 0.11},
                                                 {"DesactivatePosY", -0.25},
                                                 {"MoveSpeed", 5.0},
                                                 {"Sfx_Hit", snd(drop ? "drop_target" : "target_hit")},
                                                 {"Sfx_ActivateDesactivate", snd("target_raise")},
                                                 {"Points", points}}));
    return o;
}

Obj rollover(const std::string& name, P2 at, int index, int points, const std::string& color) {
    // The rollover's trigger volume is also its lamp: lit while the ball rolls over it.
    Obj o(name, elementId(index));
    // The collider is scaled with the flat disc, which is why its numbers look so large: 1.6 *
    // 0.16 = 0.256 wide, 2.4 * 0.16 = 0.384 long and 60 * 0.004 = 0.24 tall. Its centre at 30 is
    // half of 60, so it stands on the disc rather than reaching below it. Whoever changes the
    // disc's scale must adapt these values.
    o.layer(kLayerLane)
        .at(at, 0.004)
        .scale(0.16, 0.004, 0.16)
        .comp("MeshRenderer", renderer("cylinder", matGlow(dim(color), "#000000")))
        .comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(1.6, 60, 2.4)}, {"center", vec3(0, 30, 0)}})
        .comp("AudioSource", {{"clip", snd("rollover")}, {"volume", 0.7}})
        .comp("Rollovers", merge(hitReport(index), {{"Sfx_Hit", snd("rollover")}, {"Points", points}}))
        .comp("ChangeSpriteRenderer", {{"Emission_Off_", "#00000000"}, {"Emission_On", color}});
    return o;
}

// An unseen volume standing on the playfield, its centre at half its height. It does nothing by
// itself; the caller adds the behaviour that reacts to the ball.
Obj trigger(const std::string& name, P2 at, double sx, double sz, double sy = 0.3) {
    Obj o(name);
    o.layer(kLayerLane).at(at).comp("BoxCollider", {{"isTrigger", true},
                                                   {"size", vec3(sx, sy, sz)},
                                                   {"center", vec3(0, sy / 2, 0)}});
    return o;
}

// ---------------------------------------------------------------- the table

struct Ids {
    // One id per multiplier lamp in rising order, shared by lamps(), groups() and manager().
    // lamps() reads entry i for lamp i without a check, so the layout must not have more
    // multiplier lamps than there are ids. The patterns of the multiplier group are five digits
    // long for the same reason.
    std::vector<std::string> mult = {"led_x2", "led_x4", "led_x6", "led_x8", "led_x10"};
};

Obj shooterLane() {
    Obj o("Shooter_Lane");
    // The plunger rod: moves back along its own z; the ball rests on the detector in front of it.
    // Its local z is 0 at rest (the housing sits at the rest point) and -0.6 fully pulled.
    Obj housing("Plunger_Housing");
    // The housing stays put and gives the rod its frame, so the rod can be pulled back by changing
    // its local z alone. It stands 0.05 behind the plunger's face.
    housing.pos(L::kLaneX, L::kBallRadius, L::kPlungerFaceZ - 0.05);
    Obj rod("Plunger", "plunger");
    rod.tag("Plunger")
        .layer(kLayerLane)
        .comp("AudioSource", {{"clip", snd("plunger_pull")}, {"volume", 0.7}})
        .comp("Spring_Launcher", {{"Auto_Mode", false},
                                  {"_Spring_Force", 7.0},
                                  {"Sfx_Pull", snd("plunger_pull")},
                                  {"Sfx_Kick", snd("plunger_release")},
                                  {"Spring_Max_Position", 0.0},
                                  {"Spring_Min_Position", -0.6},
                                  {"Cam_Change_Min", 0.4},
                                  {"Timer", 0.5},
                                  {"Mobile_Collider_zl", ref("mobile_collider_zl")}});
    // Turned by 90 degrees, a cylinder's axis lies along the lane and its y scale becomes half its
    // length. From the front the parts cover 0 to -0.06 for the tip, -0.05 to -0.85 for the rod
    // and -0.87 to -1.03 for the knob.
    rod.child(Obj("Plunger_Tip").pos(0, 0, -0.03).rot(90, 0, 0).scale(0.22, 0.03, 0.22)
                  .comp("MeshRenderer", renderer("cylinder", mat(kRubber, 0.3))));
    rod.child(Obj("Plunger_Rod").pos(0, 0, -0.45).rot(90, 0, 0).scale(0.06, 0.4, 0.06)
                  .comp("MeshRenderer", renderer("cylinder", mat(kChrome, 0.9, 0.9))));
    rod.child(Obj("Plunger_Knob").pos(0, 0.05, -0.95).rot(90, 0, 0).scale(0.2, 0.08, 0.2)
                  .comp("MeshRenderer", renderer("cylinder", mat(kRedRubber, 0.6))));
    housing.child(rod);
    o.child(housing);
    // A solid box, not a trigger, since the waiting ball has to rest against it. It is 0.1 deep
    // and centred 0.05 behind kPlungerFaceZ, so its front lies exactly at that depth. It does not
    // move with the rod and reaches the plunger by id.
    Obj detector("Plunger_Ball_Detector");
    detector.layer(kLayerLane)
        .pos(L::kLaneX, 0, L::kPlungerFaceZ - 0.05)
        .comp("BoxCollider", {{"material", physMat(0.3, 0.0)}, {"size", vec3(0.37, 0.3, 0.1)}, {"center", vec3(0, 0.15, 0)}})
        .comp("Plunger_Ball_Detector", {{"obj_Spring", ref("plunger")}});
    o.child(detector);
    // The serving point, just above the lane.
    o.child(Obj("Plunger_Spawn", "spawn").at(L::kSpawn, 0.2));
    // Touch areas: the plunger housing and a wide strip beside the lane, shown while a ball waits.
    Obj mc("Mobile_Collider");
    mc.layer(kLayerLane).pos(L::kLaneX, 0.45, -L::kHalfLength - 0.35)
        .comp("BoxCollider", {{"size", vec3(0.6, 0.1, 0.6)}});
    o.child(mc);
    Obj mczl("Mobile_Collider_zl", "mobile_collider_zl");
    // Flattened to 0.02 in height, so the collider's 5 comes out at 5 * 0.02 = 0.1, as thick as
    // the touch area above. The plunger refers to this object by its id.
    mczl.layer(kLayerLane)
        .pos(L::kHalfWidth + 0.6, 0.45, -3.6)
        .scale(0.9, 0.02, 2.6)
        .comp("BoxCollider", {{"size", vec3(1, 5, 1)}});
    o.child(mczl);
    // The one-way door at the lane top: the opener trigger below it lowers it, the
    // door's own volume (tall enough to reach the ball when lowered) closes it behind the ball.
    Obj door("Door_Lane", "door_lane");
    // The door spans the gap between its two layout points, and both its position and its length
    // are worked out from them. Its collider is 2.6 tall and centred at 0.3, so it reaches from
    // -1.0 to 1.6. The flap that is seen covers 0.01 to 0.31.
    const P2 d0 = L::kDoorLow, d1 = L::kDoorHigh;
    const double doorLen = std::hypot(d1.x - d0.x, d1.z - d0.z);
    door.layer(kLayerLane)
        .pos((d0.x + d1.x) / 2, 0, (d0.z + d1.z) / 2)
        .yaw(yawAlong(d1.x - d0.x, d1.z - d0.z))
        .comp("BoxCollider", {{"material", kWallMat}, {"size", vec3(doorLen, 2.6, 0.05)}, {"center", vec3(0, 0.3, 0)}})
        .comp("Door_Spring_Launcher", {{"obj_Door", ref("door_lane")}, {"b_Exit", true}});
    door.child(Obj("Door_Lane_Flap").pos(0, 0.16, 0).scale(doorLen, 0.3, 0.03)
                   .comp("MeshRenderer", renderer("cube", mat(kBrass, 0.8, 0.7))));
    o.child(door);
    // The opener and the door carry the same behaviour and refer to the same door; b_Exit tells
    // them apart. The opener's volume is 0.5 long and centred 0.45 below the lane's top, so it
    // covers the stretch from 0.70 to 0.20 below it and the ball meets it before the door.
    Obj opener("Door_Lane_Opener");
    opener.layer(kLayerLane).pos(L::kLaneX, 0, L::kLaneTopZ - 0.45)
        .comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(0.37, 0.3, 0.5)}, {"center", vec3(0, 0.15, 0)}})
        .comp("Door_Spring_Launcher", {{"obj_Door", ref("door_lane")}, {"b_Exit", false}});
    o.child(opener);
    return o;
}

// Creates the lamps that groups(), manager() and the elements refer to by id. An id changed here
// must be changed there as well, since they are linked by text alone.
Obj lamps(const Ids& ids) {
    Obj o("Lamps");
    o.child(lamp("Led_ExtraBall", "led_extraball", L::kExtraBallLamp, "#FF3020", 0.22, true));
    o.child(lamp("Led_BallSaver", "led_ballsaver", L::kBallSaverLamp, "#30A0FF", 0.24, true));
    // The lamp at position i stands for multiplier 2 * (i + 1): the first is x2, the fifth x10.
    const auto mp = L::multiplierLamps();
    for (size_t i = 0; i < mp.size(); ++i)
        o.child(lamp("Led_Multiplier_x" + std::to_string(2 * (i + 1)), ids.mult[i], mp[i], "#FFC020", 0.15));
    // The ids come from the names in the layout; groups() builds them again in the same way and in
    // the same order.
    for (const auto& a : L::arrows()) o.child(lamp("Led_" + a.name, "led_" + a.name, a.at, "#FF6A20", 0.14));
    // Slingshot and target lamps.
    o.child(timedLamp("Led_Sling_Left", "led_sling_left", {-1.55f, -2.35f}, "#FF4040", 0.12));
    // The playfield picture prints an insert at these same coordinates, written out as numbers in
    // playfield_art.cpp, so a moved lamp needs its print moved too. The same holds for the
    // treasure lamp below.
    o.child(timedLamp("Led_Sling_Right", "led_sling_right", mirror({-1.55f, -2.35f}, L::kCentreX), "#FF4040", 0.12));
    o.child(lamp("Led_Treasure", "led_treasure", {-2.25f, 0.6f}, "#FFE040", 0.14, true, true));
    // Target and switch lamps light while the ball rolls over them (their own trigger volume).
    const auto tl = L::targetLamps();
    for (size_t i = 0; i < tl.size(); ++i) {
        Obj l = lamp("Led_Target_" + std::to_string(i), "led_target_" + std::to_string(i), tl[i], "#FF5030", 0.12);
        // These sizes count in units of the lamp's own scale: 2.5 * 0.12 = 0.30 across and 60 *
        // 0.004 = 0.24 tall, standing on the insert.
        l.layer(kLayerLane).comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(2.5, 60, 2.5)}, {"center", vec3(0, 30, 0)}});
        o.child(l);
    }
    // The kickout hole's insert lights while a ball rolls over it, like the target lamps.
    Obj hole = lamp("Led_Kickout", kKickoutLampId, L::kKickoutLamp, "#40E0FF", 0.14);
    // The lamp's scale is 0.14 here, so the same numbers give a volume 0.35 across.
    hole.layer(kLayerLane).comp("BoxCollider", {{"isTrigger", true}, {"size", vec3(2.5, 60, 2.5)}, {"center", vec3(0, 30, 0)}});
    o.child(hole);
    return o;
}

// A pattern is a list of steps, and each step has one digit per lamp, in the order in which the
// group lists them. The number of digits must therefore match the number of lamps: five arrows,
// five multipliers, two mode lamps, three bumper caps. Each pattern ends with a step of zeros,
// which leaves the group dark.
Obj groups(const Ids& ids) {
    Obj o("Lamp_Groups");
    auto group = [](const std::string& name, const std::string& id, const std::vector<std::string>& leds,
                    json roles, json patterns, double step) {
        Obj g(name, id);
        // The lamp list is given to both behaviours and has to stay the same in both. `roles`
        // holds the flag that tells the manager what kind of group this is.
        g.tag("Leds_Groups")
            .comp("Manager_Led_Animation", merge(json{{"obj_Led", refs(leds)},
                                                      {"list_Led_Pattern", std::move(patterns)},
                                                      {"timeBetweenTwoLight", step},
                                                      {"b_Mission", false}},
                                                 roles))
            .comp("Manager_Grp_Leds", {{"obj_Led", refs(leds)}});
        return g;
    };
    auto pat = [](std::vector<std::string> steps) { return json{{"pattern", steps}}; };
    std::vector<std::string> arrows;
    // The patterns below are five digits wide, so they fit as long as the layout has five arrows.
    for (const auto& a : L::arrows()) arrows.push_back("led_" + a.name);
    // Arrows: a sweep, a flash of all, then a chase.
    o.child(group("Grp_Arrows", "grp_arrows", arrows, {{"b_Leds_Grp", true}},
                  json::array({pat({"10000", "01000", "00100", "00010", "00001", "00010", "00100", "01000", "10000", "00000"}),
                               pat({"11111", "00000", "11111", "00000", "11111", "00000"}),
                               pat({"10101", "01010", "10101", "01010", "00000"})}),
                  0.08));
    o.child(group("Grp_Multiplier", "grp_multiplier", ids.mult, {{"b_Multiplier", true}},
                  json::array({pat({"10000", "11000", "11100", "11110", "11111", "00000", "11111", "00000"}),
                               pat({"11111", "00000", "11111", "00000"})}),
                  0.1));
    o.child(group("Grp_ExtraBall_BallSaver", "grp_modes", {"led_extraball", "led_ballsaver"},
                  {{"b_extraBall_or_BallSaver", true}},
                  json::array({pat({"10", "01", "10", "01", "11", "00"}), pat({"01", "00", "01", "00", "01", "00"})}), 0.12));
    // These ids are formed in table1Scene() from the bumper's position, so the list assumes three
    // bumpers.
    o.child(group("Grp_Bumpers", "grp_bumpers", {"led_bumper_0", "led_bumper_1", "led_bumper_2"}, {{"b_Leds_Grp", true}},
                  json::array({pat({"100", "010", "001", "100", "010", "001", "000"}), pat({"111", "000", "111", "000"})}),
                  0.1));
    return o;
}

// ---- missions

// The mission texts of the table, by slot; a mission overrides its own.
json pirateTexts(const std::map<int, std::string>& own = {}) {
    // A text is found by its position, so the order is fixed and new texts belong at the end.
    // Slots run from 0 to 13, and the blanks at the start or end of some texts are part of them.
    std::vector<std::string> t = {"Plunder won!",      "Scuttled!",        "Booty x",         "Kraken's hoard",
                                  "Hits to go: ",      "Shots to go: ",    "Fortune's wheel", "Extra cannonball",
                                  "Lifeboat ready",    " doubloons",       "Kickback primed", "RUM",
                                  "Jackpot",           "Hoist the colours!"};
    // Not checked: a slot outside 0 to 13 would write beyond the list. Skull Bank, for example,
    // passes {4, "Skulls to sink: "}, which replaces "Hits to go: " in its own copy and leaves the
    // other missions alone.
    for (const auto& [slot, text] : own) t[size_t(slot)] = text;
    return json(t);
}

// A mission object: its rules, number, pause switch, lamp player and sound.
Obj mission(const std::string& id, int number, const std::string& name, json rules) {
    // `number` links several things: the mission's index, its display animation and its lamp
    // "led_done_<number>". It has to be unique and, with nine such lamps, lie between 1 and 9.
    Obj o("Mission_" + name, id);
    // The LED_Anim numbers are positions in the manager's leds_Multi list, where 4 is a mission
    // starting, 5 won and 6 lost. Reordering that list means changing them here as well.
    json fields = json{{"Mission_Txt_name", name},
                       {"LED_Anim_Num_Part1", -1},
                       {"LED_Anim_Num_Part2", 4},
                       {"LED_Anim_Num_Part3", -1},
                       {"LED_Anim_Num_Complete", 5},
                       {"LED_Anim_Num_Fail", 6},
                       {"PF_AnimNumPart1", -1},
                       {"PF_AnimNumPart2", -1},
                       {"PF_AnimNumPart3", -1},
                       {"PF_AnimNumComplete", -1},
                       {"PF_AnimNumFail", -1},
                       {"sfx_Part2", snd("jingle_mission_start")},
                       {"sfx_Complete", snd("jingle_mission_complete")},
                       {"sfx_Fail", snd("jingle_mission_fail")},
                       {"Led_Mission_Complete", tablegen::ref("led_done_" + std::to_string(number))}};
    // Later values win: the display animation's fields go over the common ones, and the mission's
    // own rules go over both. A mission can therefore override any default above just by naming
    // it.
    o.tag("Missions")
        .comp("Mission_Start", merge(merge(fields, missionDisplayAnimation(number)), rules))
        .comp("MissionIndex", {{"mission_Index", number}})
        .comp("Pause_Mission", json::object())
        .comp("Manager_Led_Animation", {{"timeBetweenTwoLight", 0.08}, {"b_Mission", true}})
        .comp("AudioSource", {{"volume", 0.9}, {"playOnAwake", false}});
    return o;
}

std::vector<std::string> lampRow(Obj& parent, const std::string& prefix, const std::vector<P2>& at,
                                 const std::string& color, double size = 0.1) {
    // The ids are returned in the order of the positions, so a mission can hand the list straight
    // to its lamp fields. "led_bank" with three positions gives led_bank_0 to led_bank_2.
    std::vector<std::string> ids;
    for (size_t i = 0; i < at.size(); ++i) {
        const std::string id = prefix + "_" + std::to_string(i);
        parent.child(lamp("Led_" + prefix + "_" + std::to_string(i), id, at[i], color, size));
        ids.push_back(id);
    }
    return ids;
}

// Nine missions: the drop bank in order, the top lanes spelling RUM with lane
// change, two bumper counts, a timed hunt, a multiball raid with jackpot lanes,
// the skillshot, the orbit spinner's turns, and the kickout hole three times
// (the last within 20 s). Every mission
// lights its lamp in the row above the apron once won in this game.
Obj missions() {
    Obj o("Missions");
    const double apronZ = -2.62;
    std::vector<P2> done;
    // Nine lamps 0.18 apart, centred on the table's middle: the first lies at -0.72, the fifth at
    // 0 and the ninth at +0.72. At a size of 0.1 they leave gaps of 0.08.
    for (int i = 0; i < 9; ++i) done.push_back({L::kCentreX - 0.72f + 0.18f * float(i), float(apronZ)});
    for (size_t i = 0; i < done.size(); ++i)
        o.child(lamp("Led_Mission_Done_" + std::to_string(i + 1), "led_done_" + std::to_string(i + 1), done[i], "#FFD040", 0.1));

    // Listed in the same order as drop_0 to drop_2 in the mission below, so lamp and target pair
    // up by position.
    const auto bank = lampRow(o, "led_bank", {{1.0f, -0.05f}, {1.0f, 0.3f}, {1.0f, 0.65f}}, "#FF5030");
    const auto& g = L::topLaneGuides();
    std::vector<P2> lanes, jackpots;
    // Each top lane gets two lamps on its middle line, one below the lane for the rum mission and
    // one above it for the raid's jackpots.
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        lanes.push_back({(g[i] + g[i + 1]) / 2, L::kTopLaneBottomZ - 0.15f});
        jackpots.push_back({(g[i] + g[i + 1]) / 2, L::kTopLaneTopZ + 0.2f});
    }
    const auto rum = lampRow(o, "led_rum", lanes, "#FF6400");
    const auto jackpot = lampRow(o, "led_jackpot", jackpots, "#FF2020");
    // A row has as many lamps as its mission counts hits: five for the cannon, one for the kraken,
    // three for the raid, two for the locker. Change HowManyTime and the row together.
    const auto cannon = lampRow(o, "led_cannon", {{-1.35f, 1.25f}, {-1.1f, 1.12f}, {-0.85f, 1.05f}, {-0.6f, 1.05f}, {-0.35f, 1.12f}},
                                "#FFB040");
    const auto kraken = lampRow(o, "led_kraken", {{-1.95f, 0.95f}}, "#40FF90");
    const auto raid = lampRow(o, "led_raid", {{-1.5f, 0.55f}, {-1.38f, 0.72f}, {-1.26f, 0.89f}}, "#C040FF");
    const auto kick = lampRow(o, "led_kickback", {{-2.3f, -1.7f}}, "#30FF30", 0.12);
    const auto skill = lampRow(o, "led_skillshot", {{1.2f, 3.3f}}, "#FFFFFF", 0.12);
    const auto locker = lampRow(o, "led_locker", {{1.18f, 2.33f}, {1.4f, 2.42f}}, "#40E0FF");

    // The kickback: a kicker at the foot of the left outlane that rises when
    // the kickback is open and throws the ball back up the lane.
    Obj kicker("Kickback_Kicker", "kickback_kicker");
    // The heights are the reverse of an ordinary target: activated means lowered here. At -0.4 the
    // collider of 0.3 ends at -0.1, hidden under the playfield; at 0 it stands from 0 to 0.3 and
    // blocks the outlane. It starts at the same -0.4 as ActivatePosY. Cannon Fire raises it
    // through its id. Its index 60 comes without listeners, so its hits count for no mission.
    kicker.layer(kLayerKicker)
        .pos(-2.3, -0.4, -2.75)
        .comp("CylinderCollider", {{"material", physMat(0.1, 0.5)}, {"radius", 0.1}, {"height", 0.3}, {"center", vec3(0, 0.15, 0)}})
        .comp("AudioSource", {{"clip", snd("kickout")}, {"volume", 0.9}})
        // Raised and lowered by its target, which scores nothing itself.
        .comp("Target", {{"index", 60}, {"b_Drop_Target", false}, {"MinMagnitude", 0.5}, {"ActivatePosY", -0.4},
                         {"DesactivatePosY", 0.0}, {"MoveSpeed", 3.0}, {"Points", 0},
                         {"Sfx_ActivateDesactivate", snd("target_raise")}})
        .comp("Bumper_js", {{"index", 60}, {"bumperForce", 10.0}, {"Sfx_Hit", snd("kickout")}, {"Points", 250},
                            {"obj_Led", tablegen::ref(kick[0])}});
    kicker.child(Obj("Kickback_Kicker_Look").pos(0, 0.15, 0).scale(0.2, 0.15, 0.2)
                     .comp("MeshRenderer", renderer("cylinder", mat("#30C030", 0.7))));
    o.child(kicker);

    // For missions with a single stage. The three with a second stage, Kraken Hunt, Black Spot
    // Raid and Davy Jones' Locker, write their own Grp_2 fields and must not merge this in, as it
    // would overwrite them.
    const json noGroup2 = {{"Grp_2_Target", false}, {"HowManyTime_Gpr2", 0}, {"obj_Grp_2", json::array()}};
    // The targets are named by their own ids, not by element number, and their order in the list
    // is the order in which they have to fall. Progress survives a lost ball, since
    // InitMissionWhenBallLost is false.
    o.child(mission("m_bank", 1, "Skull Bank",
                    merge(json{{"Grp_1_Target", true},
                               {"Target_No_Order_Grp_1", false},
                               {"Target_Order_Grp_1", true},
                               {"obj_Grp_1", refs({"drop_0", "drop_1", "drop_2"})},
                               {"obj_Grp_1_Leds", refs(bank)},
                               {"InitMissionWhenBallLost", false},
                               {"Points", 60000},
                               {"coinstoadd", 10},
                               {"Mission_Txt", pirateTexts({{4, "Skulls to sink: "}})}},
                          noGroup2)));
    // The three rollovers are the top lanes 3, 4 and 5, one for each letter of "RUM", with one
    // lamp each. Like Skull Bank, this mission keeps its progress when the ball is lost, and it
    // brings the multiplier as its reward.
    o.child(mission("m_rum", 2, "Rum Lanes",
                    merge(json{{"Grp_1_Target", false},
                               {"Grp_1_Rollover", true},
                               {"Rollover_Type3_Grp_1", true},
                               {"SpecificText", true},
                               {"obj_Grp_1", refs({elementId(3), elementId(4), elementId(5)})},
                               {"obj_Grp_1_Leds", refs(rum)},
                               {"InitMissionWhenBallLost", false},
                               {"Multiplier", true},
                               {"Points", 15000},
                               {"coinstoadd", 3},
                               {"Mission_Txt", pirateTexts()}},
                          noGroup2)));
    // Five hits spread over the three bumpers in any mix. The reward opens the kickback: the
    // mission refers to the kicker and to the lamp kick[0], which the kicker itself names as its
    // lamp.
    o.child(mission("m_cannon", 3, "Cannon Fire",
                    merge(json{{"Grp_1_Target", false},
                               {"Grp_1_Bumper", true},
                               {"HowManyTime_Gpr1", 5},
                               {"obj_Grp_1", refs({elementId(0), elementId(1), elementId(2)})},
                               {"obj_Grp_1_Leds", refs(cannon)},
                               {"KickBack", true},
                               {"obj_Door_Kickback", refs({"kickback_kicker"})},
                               {"obj_Led_Kickback", refs(kick)},
                               {"Points", 20000},
                               {"coinstoadd", 3},
                               {"Mission_Txt", pirateTexts({{4, "Broadsides to go: "}})}},
                          noGroup2)));
    // Two stages: one pass over the treasure rollover, element 31, then six bumper hits with the
    // timer set to 12. The bumpers report to the mission all the time, as the listeners are fixed
    // in the scene, so telling the stages apart is up to the mission.
    o.child(mission("m_kraken", 4, "Kraken Hunt",
                    json{{"Grp_1_Target", false},
                         {"Grp_1_Rollover", true},
                         {"Rollover_No_Order_Grp_1", true},
                         {"HowManyTime_Gpr1", 1},
                         {"obj_Grp_1", refs({elementId(31)})},
                         {"obj_Grp_1_Leds", refs(kraken)},
                         {"Grp_2_Target", false},
                         {"Grp_2_Bumper", true},
                         {"HowManyTime_Gpr2", 6},
                         {"obj_Grp_2", refs({elementId(0), elementId(1), elementId(2)})},
                         {"b_PauseMissionMode", false},
                         {"b_Mission_Timer", true},
                         {"Mission_Time", 12},
                         {"ExtraBall", true},
                         {"Points", 30000},
                         {"coinstoadd", 5},
                         {"Mission_Txt", pirateTexts({{1, "The Kraken got away"}, {5, "Harpoons left: "},
                                                      {13, "Harpoon the Kraken!"}})}}));
    // Carries number 9 although it stands fifth here; its lamp, its display animation and its
    // index go by the number and not by the position. It counts the same bumpers as Cannon Fire
    // but needs ten hits, and has no lamps of its own.
    o.child(mission("m_broadside", 9, "Broadside",
                    merge(json{{"Grp_1_Target", false},
                               {"Grp_1_Bumper", true},
                               {"HowManyTime_Gpr1", 10},
                               {"obj_Grp_1", refs({elementId(0), elementId(1), elementId(2)})},
                               {"b_PauseMissionMode", false},
                               {"BallSaver", true},
                               {"BallSaverDuration", 15},
                               {"Points", 15000},
                               {"coinstoadd", 2},
                               {"Mission_Txt", pirateTexts({{4, "Cannonades to go: "}})}},
                          noGroup2)));
    // Three passes over the treasure rollover start a multiball with two balls. The second stage
    // then uses the three top lanes as jackpot lanes, each with a lamp from the jackpot row. It
    // scores through JackpotPoints and gives no Points of its own.
    o.child(mission("m_raid", 5, "Black Spot Raid",
                    json{{"Grp_1_Target", false},
                         {"Grp_1_Rollover", true},
                         {"Rollover_No_Order_Grp_1", true},
                         {"HowManyTime_Gpr1", 3},
                         {"obj_Grp_1", refs({elementId(31)})},
                         {"obj_Grp_1_Leds", refs(raid)},
                         {"Grp_2_Target", false},
                         {"Grp_2_Rollover", true},
                         {"Rollover_No_Order_Grp_2", true},
                         {"HowManyTime_Gpr2", 3},
                         {"obj_Grp_2", refs({elementId(3), elementId(4), elementId(5)})},
                         {"obj_Grp_2_Leds", refs(jackpot)},
                         {"multiBall", true},
                         {"numberOfBall", 2},
                         {"JackpotPoints", 25000},
                         {"sfx_Part3", snd("jackpot")},
                         {"Mission_Txt", pirateTexts({{1, "Raid over, back to sea"}, {13, "Boarders away! Multiball"}})}}));
    // Four passes over three lanes, so at least one lane has to count twice. The skillshot
    // settings ride on this mission although they are separate from its count, with a lamp,
    // sounds, a duration and points of their own.
    o.child(mission("m_keg", 6, "Powder Keg",
                    merge(json{{"Grp_1_Target", false},
                               {"Grp_1_Rollover", true},
                               {"Rollover_No_Order_Grp_1", true},
                               {"HowManyTime_Gpr1", 4},
                               {"obj_Grp_1", refs({elementId(3), elementId(4), elementId(5)})},
                               {"b_PauseMissionMode", false},
                               {"Random_Bonus", true},
                               {"BallSaverDuration", 10},
                               {"Points", 10000},
                               {"coinstoadd", 2},
                               {"b_SkillShot", true},
                               {"Skillshot_Target_num", 4},
                               {"Led_SkillShot", tablegen::ref(skill[0])},
                               {"SkillshotDuration", 5},
                               {"Skillshot_Points", 100000},
                               {"sfx_Skillshot", snd("jingle_skillshot")},
                               {"sfx_Skillshot_Fail", snd("jingle_mission_fail")},
                               {"Mission_Txt", pirateTexts({{4, "Lanes to light the fuse: "}})}},
                          noGroup2)));
    // Counts the spinner's lap counter, the object that receives the element id for index 70 in
    // spinners_holes.cpp, so one count is one lap and not one ball passing through.
    o.child(mission("m_maelstrom", 7, "Maelstrom",
                    merge(json{{"Grp_1_Target", false},
                               {"Grp_1_Spinner", true},
                               {"HowManyTime_Gpr1", 25},
                               {"obj_Grp_1", refs({elementId(kSpinnerIndex)})},
                               {"Points", 50000},
                               {"coinstoadd", 4},
                               {"Mission_Txt", pirateTexts({{4, "Spins to go: "}})}},
                          noGroup2)));
    // Both stages name the same hole: two catches, then one more with the timer set to 20, three
    // in all. The two lamps belong to the first stage.
    o.child(mission("m_locker", 8, "Davy Jones' Locker",
                    json{{"Grp_1_Target", false},
                         {"Grp_1_Hole", true},
                         {"HowManyTime_Gpr1", 2},
                         {"obj_Grp_1", refs({elementId(kHoleIndex)})},
                         {"obj_Grp_1_Leds", refs(locker)},
                         {"Grp_2_Target", false},
                         {"Grp_2_Hole", true},
                         {"HowManyTime_Gpr2", 1},
                         {"obj_Grp_2", refs({elementId(kHoleIndex)})},
                         {"b_Mission_Timer", true},
                         {"Mission_Time", 20},
                         {"Points", 40000},
                         {"coinstoadd", 6},
                         {"Mission_Txt", pirateTexts({{4, "Chests to sink: "}, {5, "Sink the last chest: "}})}}));
    return o;
}

Obj manager() {
    Obj o("Manager_Game", "manager");
    // A fresh Ids holds the same names as the one passed to lamps() and groups(), because the list
    // is its default value.
    std::vector<std::string> mult = Ids{}.mult;
    // The game finds these texts by position, so an entry that is not needed has to stay in place
    // to keep the later ones from moving up.
    const json texts = json::array({
        "TILT!\nYe rocked the ship",         // 0 tilt
        "Steady, matey!",                    // 1 nudge warning
        "",                                  // 2 score prefix
        "Cannonball ",                       // 3 ball prefix
        "Skull Cove\nPress Start",           // 4 idle
        "Plunder bonus",                     // 5 bonus heading
        " hits x ",                          // 6 between hits and base
        " x multiplier",                     // 7 after the multiplier
        "Treasure chest",                    // 8 total-score heading
        "Load the cannon!",                  // 9 new ball
        "Man overboard!\nBall saved",        // 10 ball saved
        "Extra ball!\nAnother voyage",       // 11 extra ball
        "Lost at sea",                       // 12 ball lost
        "Game over\nDead men, no tales",     // 13 game over
        "Hoist the sails!",                  // 14 game start
        "Skull Cove",                        // 15 first text
        "Best plunder",                      // 16 best-score heading
    });
    json seqs = json::array();
    // `objs` and `pats` run in parallel: group n plays its pattern n, counted from 0 within that
    // group. {2, 1, 0, 1} for `all` means the arrows' third pattern, the multipliers' second, the
    // mode lamps' first and the bumpers' second. The arrows have three patterns and the other
    // groups two, so 2 is valid for the arrows alone.
    auto seq = [](std::vector<std::string> objs, std::vector<int> pats) {
        return json{{"obj", refs(objs)}, {"num_pattern", pats}};
    };
    const std::vector<std::string> all = {"grp_arrows", "grp_multiplier", "grp_modes", "grp_bumpers"};
    seqs.push_back(seq(all, {0, 0, 0, 0}));  // 0 attract
    seqs.push_back(seq(all, {1, 1, 0, 1}));  // 1 new ball
    seqs.push_back(seq(all, {2, 1, 1, 1}));  // 2 lost ball
    seqs.push_back(seq({"grp_modes", "grp_arrows"}, {1, 1}));  // 3 ball saved
    seqs.push_back(seq({"grp_arrows", "grp_bumpers"}, {1, 1}));  // 4 a mission starts
    seqs.push_back(seq(all, {2, 1, 0, 1}));                    // 5 a mission is won
    seqs.push_back(seq({"grp_arrows"}, {0}));                  // 6 a mission is lost
    // The animation numbers among these fields are positions in `seqs`: 0 for the demo, 1 for a
    // new ball, 2 for the game's end and 3 for a saved ball. The missions use 4 to 6. New
    // sequences should go at the end so that these stay valid.
    o.tag("GameController")
        .comp("Manager_Game", {{"Life", 3},
                               {"ball", "templates/ball.json"},
                               {"spawnBall", ref("spawn")},
                               {"obj_Launcher_MultiBall", ref(kLauncherId)},
                               {"s_Load_Ball", snd("ball_load")},
                               {"Txt_Game", texts},
                               {"Bonus_Base", 100},
                               {"Mulitplier_SuperBonus", 1000000},
                               {"obj_Multiplier_Leds", refs(mult)},
                               {"obj_Led_ExtraBall", ref("led_extraball")},
                               {"obj_Led_Ball_Saver", ref("led_ballsaver")},
                               {"Time_Ballout_Part_1_BallOut", 2.0},
                               {"Time_Ballout_Part_2_Bonus", 2.0},
                               {"Time_Ballout_Part_3_TotalScore", 2.0},
                               {"a_LoseBall", snd("drain")},
                               {"a_Bonus_Screen", snd("jingle_bonus")},
                               {"a_BallSave", snd("ball_saved")},
                               {"GameOverLedAnimation", 2},
                               {"NewBallLedAnimation", 1},
                               {"BallSaverLedAnimation", 3},
                               {"StartDuration", 10},
                               {"MinTimeTilt", 1.0},
                               {"s_Warning", snd("tilt_warning")},
                               {"s_Tilt", snd("tilt")},
                               {"leds_Multi", seqs},
                               {"AnimDemoPlayfield", 0}})
        // Played through the named buttons of assets/input.json, so the keyboard and a game
        // controller both work (the buttons bind the default keys as well).
        .comp("Manager_Input_Setting", {{"_Input_GetButton", true},
                                        {"Flipper_Left", "Flipper_Left"},
                                        {"Flipper_Right", "Flipper_Right"},
                                        {"Plunger", "Plunger"},
                                        {"Pause_Game", "Pause_Game"},
                                        {"Change_Camera", "Change_Camera"},
                                        {"Shake_Left", "Shake_Left"},
                                        {"Shake_Right", "Shake_Right"},
                                        {"Shake_Up", "Shake_Up"}})
        .comp("Blink", {{"Blink_Time_ms", 0.2}})
        .comp("AudioSource", {{"volume", 0.8}});
    return o;
}

// ---------------------------------------------------------------- the camera rig

// One view of the rig: the pitch (and turn) the camera takes, where its eye
// sits in landscape, and where in portrait (world height and depth, the eye
// always over the playfield's middle).
struct View {
    // Angles are in degrees, positions in world units. The same pitch and yaw serve both screen
    // shapes; just the eye moves.
    double pitch, yaw;
    double eyeY, eyeZ;
    double portraitY, portraitZ;
};

// Landscape fits the height, portrait the width of the table. View 1 fills the
// screen's height with the lower playfield; 2 and 3 show the whole table from
// the player's end, 2 leaning up the table after a climbing ball; 4 looks down
// from above (also the multiball view); the plunger view looks up the lane.
constexpr View kView1{52, 0, 3.49, -6.27, 11.65, -8.25};
constexpr View kView2{42, 0, 5.24, -7.87, 10.91, -10.32};
constexpr View kView3{58, 0, 8.95, -6.61, 11.92, -6.95};
constexpr View kView4{72, 0, 11.22, -4.03, 11.99, -3.86};
// The one view with a turn: a yaw of 10 looks slightly to the right, where the shooter lane is.
constexpr View kViewPlunger{40, 10, 4.6, -8.2, 11.0, -9.5};

// The rig's frame: the table's middle sits at the rig's x of 0.228 (where every
// view glides to), heights count from the ball's centre over the flippers and
// depths along the world's z.
const double kRigX = L::kCentreX - 0.228;
// World height of a ball's centre at the flippers. The table is turned by the slope about the x
// axis, so a point at height r and depth z ends up at r * cos + z * sin. Without a slope this is
// just the ball's radius; with one, a negative z lowers it. It must follow the same slope as the
// table's own rotation in table1Scene().
const double kRigY = L::kBallRadius * std::cos(L::kSlopeDegrees * M_PI / 180.0) +
                     L::kFlipperLeft.z * std::sin(L::kSlopeDegrees * M_PI / 180.0);

Obj cameraRig() {
    Obj rig("Camera_Rig");
    rig.pos(kRigX, kRigY, 0);
    // A target gives a view its direction and no more; where the eye sits comes from the PosY and
    // PosZ offsets below. The local 0.228 cancels the one taken off in kRigX, so each target lies
    // at kCentreX.
    auto point = [](const std::string& name, const std::string& id, const View& v) {
        Obj o(name, id);
        o.pos(0.228, 0, 0).rot(v.pitch, v.yaw, 0);
        return o;
    };
    rig.child(point("Cam_Target_View_1", "cam_view_1", kView1));
    // Starts in the same pose as the target above. The follow behaviour holds separate references
    // to the two, one fixed and one for following the ball; view 2 has such a pair as well.
    rig.child(point("Cam_Target_View_1_Rising", "cam_view_1_rising", kView1));
    rig.child(point("Cam_Target_View_2", "cam_view_2", kView2));
    rig.child(point("Cam_Target_View_2_Climbing", "cam_view_2_climbing", kView2));
    rig.child(point("Cam_Target_View_3", "cam_view_3", kView3));
    rig.child(point("Cam_Target_View_4", "cam_view_4", kView4));
    rig.child(point("Cam_Target_Plunger", "cam_view_plunger", kViewPlunger));
    rig.child(Obj("Follow_Ball", "follow_ball"));

    // Offsets of the eye from its target, in the rig's frame.
    auto offY = [](const View& v) { return r4(v.eyeY - kRigY); };
    auto offZ = [](const View& v) { return r4(v.eyeZ); };
    // The step from the landscape eye to the portrait eye, so the rig's own height cancels out.
    // For view 1 this is 11.65 - 3.49 = 8.16 up and -8.25 + 6.27 = -1.98 back.
    auto portrait = [](const View& v) { return vec2(v.portraitY - v.eyeY, v.portraitZ - v.eyeZ); };
    const double flipperDepth = L::kFlipperLeft.z;
    Obj pivot("Pivot_Cam", "pivot_cam");
    // Starts in the pose of view 1, matching CamView 1 on the camera below. A different starting
    // view would need both changed, or the camera would begin somewhere else and glide over.
    pivot.tag("PivotCam")
        .pos(0.228, offY(kView1), offZ(kView1))
        .rot(kView1.pitch, 0, 0)
        .comp("CameraSmoothFollow",
              {{"cam1", {{"Target_Fixed_Cam_1", ref("cam_view_1")},
                         {"Target_Vertical_Cam_1", ref("cam_view_1_rising")},
                         // The eye rises 4 units per unit of ball height: the arch stays in view.
                         {"Max_Pos_Y_Cam_1", 8.0},
                         // Rests until the ball is past the slingshots.
                         {"LimitCam1", r4(flipperDepth + 1.6)},
                         {"SpeedCam_1", 100.0},
                         {"Cam1_PosY", offY(kView1)},
                         {"Cam1_PosZ", offZ(kView1)},
                         {"offsetPortaitViewPositionCam1", portrait(kView1)}}},
               {"cam2", {{"Target_Fixed_Cam_2", ref("cam_view_2")},
                         {"Target_Horizontal_Cam_2", ref("cam_view_2_climbing")},
                         {"Max_Pos_Z_Cam_2", 4.0},
                         {"LimitCam2", r4(flipperDepth + 2.6)},
                         {"SpeedCam_2", 100.0},
                         {"Cam2_PosY", offY(kView2)},
                         {"Cam2_PosZ", offZ(kView2)},
                         {"offsetPortaitViewPositionCam2", portrait(kView2)}}},
               {"cam3", {{"Target_Fixed_Cam_3", ref("cam_view_3")},
                         {"Cam3_PosY", offY(kView3)},
                         {"Cam3_PosZ", offZ(kView3)},
                         {"offsetPortaitViewPositionCam3", portrait(kView3)}}},
               {"cam4", {{"Target_Fixed_Cam_4", ref("cam_view_4")},
                         {"Cam4_PosY", offY(kView4)},
                         {"Cam4_PosZ", offZ(kView4)},
                         {"offsetPortaitViewPositionCam4", portrait(kView4)}}},
               {"camPlunger", {{"Target_Plunger", ref("cam_view_plunger")},
                               {"CamPlunger_PosY", offY(kViewPlunger)},
                               {"CamPlunger_PosZ", offZ(kViewPlunger)},
                               {"offsetPortaitViewPositionPlunger", portrait(kViewPlunger)}}},
               // The table has no focus zones: every view keeps the whole of the ball's way in sight.
               {"focusCams", json::array()},
               {"obj_Follow_Ball", ref("follow_ball")}});
    // The camera: its state machine poses it relative to the pivot.
    pivot.child(Obj("Main Camera", "main_camera")
                    .tag("MainCamera")
                    .comp("Camera", {{"fieldOfView", 50}, {"backgroundColor", "#0B0E16"}, {"nearClipPlane", 0.1},
                                     {"farClipPlane", 60}})
                    .comp("AudioSource", json::object())
                    .comp("Animator", {{"controller", "animations/camera.json"}})
                    .comp("Camera_Movement", {{"CamView", 1}}));
    rig.child(pivot);
    return rig;
}

}  // namespace

// Puts the scene together: game manager, physics settings, camera and lights at the root, then the
// tilted table with its parts, then the screens. Parts find each other by id, so they may refer to
// objects that are added later.
json table1Scene() {
    Ids ids;
    json scene = json::object();
    scene["name"] = "Table1";
    json objects = json::array();

    objects.push_back(manager().j);
    // A step of 0.002 means 500 physics steps a second, and a frame may catch up on at most
    // 0.0333, about 16 steps. At the ball's top speed of 25 it moves 25 * 0.002 = 0.05 per step,
    // as much as the thinnest walls, the top lane guides, are thick. A longer step would make it
    // easier for the ball to pass through thin parts.
    objects.push_back(Obj("Project_Settings")
                          .comp("Project_Settings", {{"init_FixedTimestep", 0.002},
                                                     {"init_MaximumAllowedTime", 0.0333333},
                                                     {"init_TimeScale", 1.0},
                                                     {"init_Gravity", vec3(0, -L::kGravity, 0)},
                                                     {"init_BounceTreshold", 0.05},
                                                     {"init_SleepThreshold", 0.005},
                                                     {"init_DefaultContactOffset", 0.0025},
                                                     {"init_SolverIterationCount", 10}})
                          .j);

    // The ball-following camera rig; the camera rides on its pivot.
    objects.push_back(cameraRig().j);
    objects.push_back(Obj("Sun").rot(60, -20, 0).comp("Light", {{"lightType", "directional"}, {"color", "#FFF2DC"},
                                                                 {"intensity", 0.9}, {"shadows", true}}).j);
    objects.push_back(Obj("Fill_Light").rot(35, 150, 0).comp("Light", {{"lightType", "directional"}, {"color", "#8090C0"},
                                                                      {"intensity", 0.3}}).j);

    // Everything of the table lies in the tilted playfield frame.
    Obj table("Table");
    // The far end is lifted, and gravity points straight down in the world, so the ball rolls
    // towards the flippers. Children are placed in this tilted frame: y is the height above the
    // playfield's surface, not the world's height.
    table.rot(-L::kSlopeDegrees, 0, 0);
    table.child(cabinet()).child(playfield()).child(lid()).child(walls());
    table.child(flipper("Flipper_Left", L::kFlipperLeft, true));
    table.child(flipper("Flipper_Right", L::kFlipperRight, false));
    table.child(slingshot("Slingshot_Left", L::leftSling(), true, 20, "led_sling_left"));
    {
        // The same triangle mirrored point by point, which keeps the order top, bottom, inner that
        // slingshot() expects.
        std::vector<P2> rs;
        for (auto p : L::leftSling()) rs.push_back(mirror(p, L::kCentreX));
        table.child(slingshot("Slingshot_Right", rs, false, 21, "led_sling_right"));
    }
    Obj bumpers("Bumpers");
    // Position i gives the element number, the lamp id and, through the listeners, the missions
    // that count it. Numbers 0 to 2 belong to the bumpers and the top lanes start at 3, so a
    // fourth bumper would clash with the first lane.
    for (size_t i = 0; i < L::bumpers().size(); ++i) {
        Obj b = bumper(L::bumpers()[i], int(i), "led_bumper_" + std::to_string(i));
        if (i == 1) connectToy(b, "Bumper_js", "toy_compass", 0);  // the compass bumper jolts the compass
        bumpers.child(b);
    }
    table.child(bumpers);

    Obj targets("Targets");
    // Numbers start at 10 and the ids are the "drop_<i>" that Skull Bank lists. The stand-ups
    // start at 13, which leaves room for three drop targets.
    for (size_t i = 0; i < L::dropTargetsZ().size(); ++i)
        targets.child(target("Drop_Target_" + std::to_string(i), {L::kDropX, L::dropTargetsZ()[i]}, 90, true, 10 + int(i),
                             "drop_" + std::to_string(i)));
    for (size_t i = 0; i < L::standupsZ().size(); ++i)
        targets.child(target("Standup_Target_" + std::to_string(i), {L::kStandupX, L::standupsZ()[i]}, 90, false, 13 + int(i)));
    // The orbit door is a target that gates lower and raise.
    // The treasure post below the middle top lane: a target that the gates lower and raise.
    // Turned 45°: a face square across the slope would be a shelf that a ball coming
    // down from the top lanes rests on for good.
    targets.child(target("Post_Treasure", L::kTreasurePost, 45, false, 30, "post_treasure", 0.12, 100));
    table.child(targets);

    Obj lanes("Lanes");
    const auto& g = L::topLaneGuides();
    // The top lanes take the numbers 3 to 5, which the missions count. A fourth lane would get 6,
    // already used by the left inlane.
    for (size_t i = 0; i + 1 < g.size(); ++i)
        lanes.child(rollover("Rollover_Top_" + std::to_string(i), {(g[i] + g[i + 1]) / 2, L::kTopRolloverZ}, 3 + int(i),
                             1000, "#40FF70"));
    const auto lg = L::leftGuide();
    // Half-way between the inlane guide and the slingshot. The depth of -2.1 is also the middle of
    // the lane bands printed on the playfield.
    const P2 inL{(lg[0].x + L::leftSling()[0].x) / 2, -2.1f};
    // Half-way between the guide and the left wall at -kHalfWidth, which is why half the width is
    // subtracted.
    const P2 outL{(lg[0].x - L::kHalfWidth) / 2, -2.1f};
    lanes.child(rollover("Rollover_Inlane_Left", inL, 6, 500, "#40C0FF"));
    lanes.child(rollover("Rollover_Inlane_Right", mirror(inL, L::kCentreX), 7, 500, "#40C0FF"));
    lanes.child(rollover("Rollover_Outlane_Left", outL, 8, 2000, "#FF4040"));
    lanes.child(rollover("Rollover_Outlane_Right", mirror(outL, L::kCentreX), 9, 2000, "#FF4040"));
    // Lies in the middle of the orbit, further up than the spinner at 0.6 and below the closing
    // gate at 1.85. It is the element 31 that Kraken Hunt and the raid count.
    lanes.child(rollover("Rollover_Treasure", {(L::kOrbitWallX - L::kHalfWidth) / 2, 1.5f}, 31, 2000, "#FFE040"));
    // Gates: the middle top lane lowers the treasure post, the orbit raises it again.
    Obj gOpen = trigger("Gate_Treasure_Open", {(g[1] + g[2]) / 2, L::kTopRolloverZ + 0.15f}, 0.4, 0.2);
    gOpen.comp("Gate", {{"b_Trigger_Open", true}, {"obj_Gate", ref("post_treasure")}})
        .comp("AudioSource", {{"clip", snd("gate")}});
    lanes.child(gOpen);
    Obj gClose = trigger("Gate_Treasure_Close", {(L::kOrbitWallX - L::kHalfWidth) / 2, 1.85f}, 0.4, 0.2);
    gClose.comp("Gate", {{"b_Trigger_Open", false}, {"obj_Gate", ref("post_treasure")}})
        .comp("AudioSource", {{"clip", snd("gate")}});
    lanes.child(gClose);
    table.child(lanes);

    // The skull switch: a small post that scores on contact.
    Obj skull("Skull_Switch");
    // Reports as element 40, which has no entry among the listeners, so it scores without counting
    // for a mission. The collider's radius of 0.12 matches the drawn width of 0.24.
    skull.layer(kLayerTarget)
        .at(L::kSkullSwitch)
        .comp("CylinderCollider", {{"material", kRubberMat}, {"radius", 0.12}, {"height", 0.3}, {"center", vec3(0, 0.15, 0)}})
        .comp("AudioSource", {{"clip", snd("target_hit")}})
        .comp("switchMech", merge(hitReport(40), {{"Sfx_Hit", snd("target_hit")}, {"Points", 750}}));
    skull.child(Obj("Skull_Switch_Look").pos(0, 0.15, 0).scale(0.24, 0.15, 0.24)
                    .comp("MeshRenderer", renderer("cylinder", mat("#EDE6D0", 0.7))));
    skull.child(Obj("Skull_Switch_Cap").pos(0, 0.3, 0).scale(0.24, 0.2, 0.24)
                    .comp("MeshRenderer", renderer("sphere", mat("#F4EEDC", 0.8))));
    table.child(skull);

    table.child(shooterLane());
    // The id and the report must come from the same index, since missions look for the id while
    // hits arrive under the index.
    table.child(orbitSpinner({elementId(kSpinnerIndex), hitReport(kSpinnerIndex)}));
    table.child(kickout({elementId(kHoleIndex), hitReport(kHoleIndex)}));
    table.child(multiballLauncher());

    // The drain below the flippers.
    Obj drain = trigger("Drain", {L::kCentreX - 0.1f, L::kDrainZ}, 4.4, 0.35, 1.0);
    drain.comp("Pinball_TriggerForBall", json::object()).comp("AudioSource", {{"clip", snd("drain")}});
    table.child(drain);

    // Touch nudging is off while the ball is in the shooter lane, on once it is in play.
    Obj nudgeOff = trigger("Nudge_Zone_Lane", {L::kLaneX, -2.5f}, 0.37, 1.5);
    nudgeOff.comp("Tilt_TriggerPreventBugTilt", {{"b_Enable", false}});
    table.child(nudgeOff);
    Obj nudgeOn = trigger("Nudge_Zone_Playfield", {1.3f, 4.2f}, 0.8, 0.6);
    nudgeOn.comp("Tilt_TriggerPreventBugTilt", {{"b_Enable", true}});
    table.child(nudgeOn);

    table.child(table1Toys());
    table.child(lamps(ids));
    table.child(groups(ids));
    table.child(missions());

    // Comes after the last child, so the table goes into the list complete.
    objects.push_back(table.j);
    objects.push_back(displayCanvas());
    addMusicAndMinigame(objects);
    addGameInterface(objects);
    objects.push_back(leaderboardCanvas("Skull Cove"));
    // Has to follow the two add calls above: their results are not used, so what they add goes
    // into `objects` itself.
    scene["objects"] = objects;
    return scene;
}

json ballTemplate() {
    namespace L = layout;
    Obj o("Ball", "ball");
    // The body, collider, sound and trail belong to this root object, while the two children are
    // just drawn. Continuous collision matters because at 25 units a second the ball covers 0.05
    // in one step of 0.002, enough to skip over thin parts.
    o.tag("Ball")
        .layer(kLayerBall)
        .comp("RigidBody", {{"mass", L::kBallMass},
                            {"drag", 0.0},
                            {"angularDrag", 0.02},
                            {"continuousCollision", true}})
        .comp("SphereCollider", {{"material", physMat(0.2, 0.3)}, {"radius", L::kBallRadius}})
        .comp("AudioSource", {{"clip", snd("ball_roll_loop")}, {"loop", true}, {"volume", 0.5}})
        .comp("TrailRenderer", {{"time", 0.15}, {"startWidth", 0.2}, {"endWidth", 0.0},
                                {"startColor", "#FFD08060"}, {"endColor", "#FF802000"}, {"emitting", false}})
        .comp("Ball", {{"maxSpeed", 25.0}, {"Shake_Force", 2.0}, {"poszlaka", ref("poszlaka")}, {"kulka", ref("kulka")},
                       {"texture0", "textures/ball_steel.png"}, {"texture1", "textures/ball_gold.png"},
                       {"texture2", "textures/ball_ruby.png"}, {"texture3", "textures/ball_marble.png"},
                       {"texture4", "textures/ball_beach.png"}, {"texture5", "textures/ball_eight.png"}});
    Obj kulka("kulka", "kulka");
    // The sphere mesh is one unit across, so twice the radius makes the drawn ball exactly as big
    // as its collider.
    kulka.scale(2 * L::kBallRadius, 2 * L::kBallRadius, 2 * L::kBallRadius)
        .comp("MeshRenderer", merge(renderer("sphere", json{{"color", "#FFFFFF"}, {"mainTexture", "textures/ball_steel.png"},
                                                            {"glossiness", 0.95}, {"metallic", 0.9}}),
                                    {{"contactShadow", true}}));
    Obj glow("poszlaka", "poszlaka");
    // A shell 2.6 / 2 = 1.3 times the ball's radius, inactive at the start. The Ball behaviour
    // refers to it and to the drawn ball by id.
    glow.active(false)
        .scale(2.6 * L::kBallRadius, 2.6 * L::kBallRadius, 2.6 * L::kBallRadius)
        .comp("MeshRenderer", renderer("sphere", json{{"color", "#FFA04030"}, {"emission", "#FF7020"}, {"blend", "additive"}}));
    o.child(kulka).child(glow);
    return o.j;
}

}  // namespace tablegen
