/*
 * Each call of plan() finds the mini-game in the world and takes one decision: let go of last
 * frame's key, press start, or jump. A key counts as held only on the frames that add it to
 * `down`, so a tap is one call that adds it and a next call that adds nothing. Jumps are timed by
 * angle around the disc's centre, divided by the turning rate to give seconds until an obstacle
 * arrives.
 */
#include "app/autoplay_minigame.h"

#include <cmath>

#include "minigame/game_manager4.h"
#include "minigame/player_controller1.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace app {

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kTurnDegrees = 900.0f;  // the disc's turn per unit of speed and second

bool isObstacle(const platform::SceneObject& o) {
    return o.activeInHierarchy() && (o.name() == "SquareObject" || o.name() == "domek");
}
}  // namespace

bool AutoplayMinigame::plan(platform::Engine& engine, float now, std::vector<std::string>& down) {
    auto* gm = engine.world().findComponent<minigame::GameManager4>();
    if (!gm) {
        // A start planned for a mini-game that has gone is dropped, so the next one waits its full
        // delay.
        startAt_ = -1.0f;
        return false;
    }
    if (held_) {
        held_ = false;  // a tap: up again on the next frame
        return true;
    }
    if (gm->startKeys.empty()) return true;
    const std::string& key = gm->startKeys.front();
    if (!gm->running()) {
        if (!gm->StartButton || !gm->StartButton->activeInHierarchy()) return true;
        if (startAt_ < 0.0f) startAt_ = now + startDelay;
        if (now >= startAt_) {
            down.push_back(key);
            held_ = true;
            startAt_ = -1.0f;
            engine.events().emit("autoplay", {{"action", "minigame_start"}});
        }
        return true;
    }
    platform::SceneObject* figure = gm->Player.get();
    auto* player = figure ? figure->getComponent<minigame::PlayerController1>() : nullptr;
    platform::SceneObject* disc = gm->circleObject.get();
    if (!player || !disc || !player->isGrounded) return true;
    // A speed of 0.1 gives -90, a quarter turn clockwise each second.
    const float turn = -kTurnDegrees * gm->speed;  // degrees per second, positive anticlockwise
    if (std::fabs(turn) < 1.0f) return true;
    const platform::Vec3 c = disc->position();
    const platform::Vec3 f = figure->position();
    const float figureAngle = std::atan2(f.y - c.y, f.x - c.x) * kRadToDeg;
    // the obstacle that reaches the figure first
    const platform::SceneObject* next = nullptr;
    float soonest = 1e9f;
    disc->forEachDescendant([&](platform::SceneObject& o) {
        if (!isObstacle(o)) return;
        const platform::Vec3 p = o.position();
        // With the figure at 90 degrees, an obstacle at 120 and a turn of -90, `ahead` is 30 and
        // `t` a third of a second. The raw difference can be negative; adding 360 before fmod
        // brings it into 0 to 360.
        float ahead = (figureAngle - std::atan2(p.y - c.y, p.x - c.x) * kRadToDeg) * (turn > 0 ? 1.0f : -1.0f);
        ahead = std::fmod(ahead + 360.0f, 360.0f);
        if (ahead > 300.0f) return;  // just gone past
        const float t = ahead / std::fabs(turn);
        if (t < soonest) {
            soonest = t;
            next = &o;
        }
    });
    if (!next || soonest > lead) return true;
    // Without this pause the miss chance would be drawn again on each frame within `lead`, and a
    // decided miss would soon turn into a jump.
    if (next == decided_ && now < decidedUntil_) return true;  // already judged: jumped, or hesitated
    decided_ = next;
    decidedUntil_ = now + 0.5f;
    if (engine.random().value() < missChance) return true;
    down.push_back(key);
    held_ = true;
    return true;
}

}  // namespace app
