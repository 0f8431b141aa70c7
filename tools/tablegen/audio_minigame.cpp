#include "tablegen/audio_minigame.h"

#include <cmath>
#include <string>
#include <vector>

namespace tablegen {

namespace {

constexpr int kMinigameLayer = 20;       // drawn by the mini-game's camera alone
constexpr double kDiscRadius = 5.0;      // big, so the barrels pass the pirate quickly
constexpr double kBarrelW = 0.3, kBarrelH = 0.25;
constexpr double kHutW = 0.5, kHutH = 0.3;

json sprite(const std::string& texture, double w, double h, int order) {
    // the renderer samples a picture's first row at the bottom of a sprite: flipY stands it upright
    return {{"sprite", "textures/" + texture}, {"size", vec2(w, h)}, {"sortingOrder", order}, {"flipY", true},
            {"castShadows", false}, {"receiveShadows", false}};
}

// A barrel or the hut on the disc's rim at `degrees`, standing on it.
Obj onRim(const std::string& name, double degrees, double w, double h, const std::string& texture) {
    const double a = degrees * M_PI / 180.0, d = kDiscRadius + h / 2 - 0.02;
    Obj o(name);
    o.layer(kMinigameLayer).pos(d * std::cos(a), d * std::sin(a), 0).rot(0, 0, degrees - 90);
    o.comp("BoxCollider2D", {{"size", vec2(w, h)}});
    o.comp("SpriteRenderer", sprite(texture, w * 1.1, h * 1.1, 2));
    return o;
}

// The obstacle sets: the figure stands at 90°; the disc turns the lower angles towards it.
Obj barrels(const std::string& name, const std::string& id, const std::vector<double>& at, bool shown) {
    Obj set(name, id);
    if (!shown) set.active(false);
    for (double deg : at) set.child(onRim("SquareObject", deg, kBarrelW, kBarrelH, "minigame_barrel.png"));
    return set;
}

json uiRect(json anchorMin, json anchorMax, json pivot, json position, json size) {
    return {{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"anchoredPosition", position},
            {"sizeDelta", size}};
}

Obj minigameCanvas() {
    Obj canvas("Minigame_Canvas", "mg_menu");
    canvas.comp("Canvas", {{"referenceResolution", vec2(1280, 720)}, {"scaleWithScreenSize", true}, {"sortingOrder", 10}});
    canvas.comp("MenuManager", {{"musicButton", ref("mg_music")},
                                {"musicSprites", json::array({"textures/minigame_music_on.png", "textures/minigame_music_off.png"})}});
    // the whole screen is the jump control: a tap or a click anywhere jumps
    canvas.child(Obj("Jump_Area")
                     .comp("RectTransform", {{"anchorMin", vec2(0, 0)}, {"anchorMax", vec2(1, 1)}})
                     .comp("Image", {{"color", json::array({0, 0, 0, 0})}})
                     .comp("Button", {{"onPointerDown", json::array({{{"target", ref("mg_player")}, {"operation", "OnClick"}}})}}));
    canvas.child(Obj("Txt_Coins", "mg_coins")
                     .comp("RectTransform", uiRect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 1), vec2(0, -24), vec2(400, 80)))
                     .comp("Text", {{"text", "0"}, {"fontSize", 64}, {"alignment", "middleCenter"}, {"color", "#FFD94D"}}));
    canvas.child(Obj("Txt_Help")
                     .comp("RectTransform", uiRect(vec2(0.5, 0), vec2(0.5, 0), vec2(0.5, 0), vec2(0, 16), vec2(900, 48)))
                     .comp("Text", {{"text", "TAP, CLICK, G OR (A) TO JUMP THE BARRELS - A COIN A JUMP"},
                                    {"fontSize", 28},
                                    {"alignment", "middleCenter"}}));
    Obj start("StartButton", "mg_start");
    start.comp("RectTransform", uiRect(vec2(0.5, 0.5), vec2(0.5, 0.5), vec2(0.5, 0.5), vec2(0, 40), vec2(220, 220)))
        .comp("Image", {{"sprite", "textures/minigame_button_start.png"}})
        .comp("Button", {{"onClick", json::array({{{"target", ref("mg_camera")}, {"operation", "StartGame"}}})}});
    start.child(Obj("Txt_Start").comp("Text", {{"text", "START"}, {"fontSize", 44}, {"alignment", "middleCenter"}}));
    canvas.child(start);
    // the music switch, on top of the jump control: the mini-game's sounds on or off, kept across runs
    canvas.child(Obj("musicbutton", "mg_music")
                     .comp("RectTransform", uiRect(vec2(1, 1), vec2(1, 1), vec2(1, 1), vec2(-24, -24), vec2(96, 96)))
                     .comp("Image", {{"sprite", "textures/minigame_music_on.png"}})
                     .comp("Button", {{"onClick", json::array({{{"target", ref("mg_menu")},
                                                                 {"component", "MenuManager"},
                                                                 {"operation", "onClick"},
                                                                 {"argument", "musicbutton"}}})}}));
    return canvas;
}

// Far off the table, seen only by its own camera, which covers the screen while it is shown.
Obj minigame() {
    Obj mg("Minigame_Coins", "minigra");
    mg.active(false).pos(200, 0, 0);
    mg.child(Obj("Minigame_Camera", "mg_camera")
                 .pos(0, 1.0, -10)
                 .comp("Camera", {{"orthographic", true},
                                  {"orthographicSize", 2.6},
                                  {"depth", 10},
                                  {"cullingMask", 1 << kMinigameLayer},
                                  {"backgroundColor", "#0A1030"},
                                  {"nearClipPlane", 0.1},
                                  {"farClipPlane", 30}})
                 .comp("AudioSource", {{"playOnAwake", false}})
                 .comp("GameManager4", {{"circleObject", ref("mg_disc")},
                                        {"speed", -0.14},
                                        {"scoreText", ref("mg_coins")},
                                        {"StartButton", ref("mg_start")},
                                        {"Player", ref("mg_player")},
                                        {"kula1", ref("mg_kula1")}}));
    mg.child(Obj("Minigame_Sky").layer(kMinigameLayer).pos(0, 1.0, 5).comp("SpriteRenderer", sprite("minigame_sky.png", 10.4, 5.2, 0)));
    Obj disc("CircleObject", "mg_disc");
    disc.layer(kMinigameLayer)
        .pos(0, 0.5 - kDiscRadius, 0)
        .comp("CircleCollider2D", {{"radius", kDiscRadius}})
        .comp("SpriteRenderer", sprite("minigame_disc.png", 2 * kDiscRadius, 2 * kDiscRadius, 1));
    // the first barrel reaches the pirate 110° after the start; the hut stands in a gap of either set
    disc.child(barrels("Obstacles_1", "mg_kula1", {340, 220, 100}, true));
    disc.child(barrels("Obstacles_2", "mg_kula2", {40, 280, 160}, false));
    Obj hut = onRim("domek", 160, kHutW, kHutH, "minigame_hut.png");
    hut.j["id"] = "mg_domek";
    hut.active(false);
    disc.child(hut);
    mg.child(disc);
    mg.child(Obj("Player", "mg_player")
                 .layer(kMinigameLayer)
                 .active(false)
                 .pos(0, 0.82, 0)
                 // a short, snappy hop: about 0.3 s in the air, clear of a barrel by a few centimetres
                 .comp("RigidBody2D", {{"mass", 1}, {"gravityScale", 3.4}, {"fixedRotation", true}, {"freezePositionX", true}})
                 .comp("BoxCollider2D", {{"size", vec2(0.4, 0.6)}, {"friction", 0}})
                 .comp("SpriteRenderer", sprite("minigame_pirate.png", 0.44, 0.66, 3))
                 .comp("AudioSource", {{"playOnAwake", false}})
                 .comp("PlayerController1", {{"jumpClip", "sounds/minigame_jump.wav"},
                                             {"hitClip", "sounds/minigame_crash.wav"},
                                             {"player", ref("mg_player")},
                                             {"domekk", ref("mg_domek")},
                                             {"kula1", ref("mg_kula1")},
                                             {"kula2", ref("mg_kula2")},
                                             {"Minigra", ref("minigra")},
                                             {"StartButton", ref("mg_start")},
                                             {"camera1", ref("mg_camera")}}));
    // the table may hold an interface input dispatcher of its own; while there is none, this one serves
    mg.child(Obj("Minigame_Events").comp("EventSystem"));
    mg.child(minigameCanvas());
    return mg;
}

json* findNamed(json& objects, const std::string& name) {
    for (json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (json* found = findNamed(o["children"], name)) return found;
    }
    return nullptr;
}

json* componentOf(json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace

void addMusicAndMinigame(json& objects) {
    objects.push_back(Obj("Multiball_Door", "multiball_door").active(false).j);
    objects.push_back(Obj("Music")
                          .comp("Volume_Global", {{"volume_Global", 1.0}})
                          .comp("MusicControl", {{"audioClip1", "music/table1_shanty.wav"},
                                                 {"audioClip2", "music/table1_multiball.wav"},
                                                 {"drzwimultiball", ref("multiball_door")},
                                                 {"minigra", ref("minigra")}})
                          .j);
    objects.push_back(minigame().j);
    // the manager shows the door while multiball serving runs: that is when the multiball music plays
    if (json* m = findNamed(objects, "Manager_Game"))
        if (json* game = componentOf(*m, "Manager_Game"); game && !game->contains("Gatemultiball"))
            (*game)["Gatemultiball"] = ref("multiball_door");
    if (json* h = findNamed(objects, "Kickout_Hole"))
        if (json* hole = componentOf(*h, "Hole")) (*hole)["Minigra"] = ref("minigra");
}

}  // namespace tablegen
