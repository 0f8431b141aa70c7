/*
 * Watches a pinball run from outside the game code and condenses it into a summary. Counts of
 * games, drains and missions arrive through an event observer, while escaped and stuck balls are
 * found by polling the scene in afterFrame, which is meant to run once per frame. Polling the
 * score labels and lamps emits an event when something changes. The table's bounds are measured on
 * the first afterFrame, and the ball checks depend on them. The summary can be taken at any point,
 * since it only reads the counters, the engine and the table manager.
 */
#include "app/run_watch.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "lamps/lamp_behaviour.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/render/renderer.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "playfield/ball.h"
#include "playfield/spring_launcher.h"
#include "table/manager_game.h"

namespace app {

using platform::SceneObject;
using platform::Vec3;

namespace {

// Index in the high 32 bits, generation in the low ones: index 3, generation 2 gives
// 0x0000000300000002. Ids that share an index but differ in generation therefore get separate
// tracking entries.
uint64_t key(const SceneObject& o) {
    return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation;
}

// Looked up afresh on each call, so no pointer to the manager is kept between frames. Null when
// the object or its component is absent, which callers must handle.
table::Manager_Game* manager(platform::World& world) {
    SceneObject* o = world.find("Manager_Game");
    return o ? o->getComponent<table::Manager_Game>() : nullptr;
}

std::string labelText(const platform::ObjectRef& label) {
    auto* t = label ? label->getComponent<platform::Text>() : nullptr;
    return t ? t->text : std::string();
}

}  // namespace

// A result of 0 can mean either a zero score or that there is no manager.
int tableScore(platform::Engine& engine) {
    auto* m = manager(engine.world());
    return m ? m->player_Score : 0;
}

RunWatch::RunWatch(platform::Engine& engine) : engine_(engine), start_(std::chrono::steady_clock::now()) {
    // The lambda captures this, so the observer has to be removed before the object dies; the
    // destructor does that.
    engine_.events().setObserver([this](const nlohmann::json& e) {
        const std::string type = e.value("event", "");
        if (type == "game_start") ++games_;
        else if (type == "ball_drained") ++drained_;
        else if (type == "game_over") {
            bestScore_ = std::max(bestScore_, e.value("score", 0));
            // Only noted here; afterFrame passes it to the callback, outside event handling.
            // Should two games end before that, the later score replaces the earlier one.
            endedGame_ = e.value("score", 0);
        }
        else if (type == "mission") {
            const std::string what = e.value("what", "");
            // The end of a multiball counts as a completed mission.
            if (what == "completed" || what == "multiball_ended") ++missionsCompleted_;
            else if (what == "failed") ++missionsFailed_;
        }
    });
}

RunWatch::~RunWatch() { engine_.events().setObserver(nullptr); }

void RunWatch::afterFrame() {
    if (!measured_) findTable();
    watchBalls();
    watchDisplay();
    watchLamps();
    if (endedGame_ && onGameOver_) onGameOver_(*endedGame_);
    endedGame_.reset();
}

// The table's volume (everything drawn that is not a ball, with a margin) and
// the objects watched every frame.
void RunWatch::findTable() {
    measured_ = true;
    platform::World& world = engine_.world();
    spawn_ = world.find("Plunger_Spawn");
    scoreLabel_ = world.find("txt_Score");
    ballLabel_ = world.find("txt_Ball");
    constexpr float inf = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner replaces both limits. If it is still inverted
    // after the loop, no mesh contributed.
    tableMin_ = Vec3(inf);
    tableMax_ = Vec3(-inf);
    for (platform::MeshRenderer* r : engine_.world().findComponents<platform::MeshRenderer>()) {
        if (r->object().compareTag("Ball")) continue;
        const auto mesh = r->mesh();
        if (!mesh || mesh->positions.empty()) continue;
        const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        const platform::Mat4 toWorld = r->object().localToWorld();
        // Each bit of corner picks the high or low side of one axis: 5 is binary 101, giving hi.x,
        // lo.y, hi.z. All eight are transformed because a rotated object can have its world
        // extreme at any of them.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const Vec3 p(toWorld * platform::Vec4(local, 1.0f));
            tableMin_ = glm::min(tableMin_, p);
            tableMax_ = glm::max(tableMax_, p);
        }
    }
    if (tableMin_.x > tableMax_.x) {
        // Nothing drawn: there is no table to leave.
        tableMin_ = Vec3(-inf);
        tableMax_ = Vec3(inf);
        return;
    }
    tableMin_ -= Vec3(kEscapeMargin);
    tableMax_ += Vec3(kEscapeMargin);
}

void RunWatch::watchBalls() {
    platform::World& world = engine_.world();
    const double now = engine_.time().time;
    const SceneObject* spawn = spawn_.get();
    // A tilted plunger kicks every ball out of the lane: nothing waits there then.
    bool plungerTilted = false;
    for (SceneObject* o : world.findAllWithTag("Plunger"))
        if (auto* launcher = o->getComponent<playfield::Spring_Launcher>()) plungerTilted |= launcher->b_Tilt;
    // Rebuilt every frame from the balls that still exist, so entries for vanished or retired
    // balls drop out by themselves.
    std::map<uint64_t, Watched> seen;
    for (SceneObject* ball : world.findAllWithTag("Ball")) {
        const Vec3 p = ball->position();
        // Being outside on a single axis is enough.
        if (glm::any(glm::lessThan(p, tableMin_)) || glm::any(glm::greaterThan(p, tableMax_))) {
            ++escapes_;
            engine_.events().emit("ball_escaped", {{"position", {p.x, p.y, p.z}}});
            retire(*ball);
            continue;
        }
        auto it = balls_.find(key(*ball));
        Watched w = it != balls_.end() ? it->second : Watched{p, now, false};
        const auto* b = ball->getComponent<playfield::Ball>();
        // Resting in a hole or on the plunger is waiting, not being stuck.
        const bool onPlunger = spawn && !plungerTilted && glm::distance(p, spawn->position()) < 1.0f;
        const bool waiting = (b && b->b_OnHole) || onPlunger;
        // The anchor stays put while the ball remains within the radius, so slow drift adds up
        // until it counts as movement. Waiting restarts the clock each frame, so time spent in a
        // hole never counts towards being stuck.
        if (waiting || glm::distance(p, w.anchor) > kStuckRadius) w = Watched{p, now, false};
        if (!w.counted && now - w.since >= kStuckSeconds) {
            w.counted = true;
            ++stuck_;
            engine_.events().emit("ball_stuck", {{"position", {p.x, p.y, p.z}}});
            retire(*ball);
            continue;
        }
        seen[key(*ball)] = w;
    }
    balls_ = std::move(seen);
}

// Goes through the manager's gamePlay when there is one, so the game handles the ball itself;
// without a manager the ball is simply destroyed.
void RunWatch::retire(SceneObject& ball) {
    if (auto* m = manager(engine_.world())) m->gamePlay(platform::ObjectRef(&ball));
    else engine_.world().destroy(&ball);
}

void RunWatch::watchDisplay() {
    if (!engine_.events().enabled()) return;
    std::string score = labelText(scoreLabel_), ball = labelText(ballLabel_);
    // Both lines go out together even when only one has changed.
    if (score == scoreLine_ && ball == ballLine_) return;
    scoreLine_ = std::move(score);
    ballLine_ = std::move(ball);
    engine_.events().emit("display", {{"score_line", scoreLine_}, {"ball_line", ballLine_}});
}

// Which lamp behaviour shows its lit look, line by line as it changes.
void RunWatch::watchLamps() {
    if (!engine_.events().enabled()) return;
    platform::World& world = engine_.world();
    // The same lamps as last frame (the usual case): compare in place.
    const bool same = world.lookupVersion() == lampsVersion_;
    // A changed lookup version means the cached lamp pointers may be out of date, so they are
    // fetched again before any is used.
    if (!same) {
        lamps_ = world.findComponents<lamps::LampBehaviour>();
        lampsVersion_ = world.lookupVersion();
    }
    std::map<const void*, bool> now;
    for (lamps::LampBehaviour* lamp : lamps_) {
        const bool lit = lamp->showsLitLook();
        auto it = lampsLit_.find(lamp);
        const bool known = it != lampsLit_.end();
        const bool changed = known && it->second != lit;
        // After a refetch the states go into a new map, which replaces the old one below and so
        // forgets lamps that are gone. Lamps present in both are still compared with their old
        // state, so a change in that frame is reported.
        if (!same) now[lamp] = lit;
        else if (known) it->second = lit;
        else lampsLit_[lamp] = lit;
        // A lamp's first look is its scene value, not a change.
        if (!changed) continue;
        engine_.events().emit("lamp", {{"lamp", lamp->object().name()},
                                       {"class", lamp->classInfo().name()},
                                       {"lit", lit}});
    }
    if (!same) lampsLit_ = std::move(now);
}

RunSummary RunWatch::summary() const {
    RunSummary s;
    s.simSeconds = engine_.time().time;
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    s.frames = engine_.time().frameCount;
    s.physicsSteps = engine_.physicsStepsTotal();
    s.games = games_;
    s.ballsDrained = drained_;
    s.ballEscapes = escapes_;
    s.stuckBalls = stuck_;
    s.bestScore = bestScore_;
    s.missionsCompleted = missionsCompleted_;
    s.missionsFailed = missionsFailed_;
    if (auto* m = manager(engine_.world())) {
        s.score = m->player_Score;
        // The stored best can exceed what this run reached, so the larger of the two is reported.
        s.bestScore = std::max(bestScore_, engine_.settings().getInt(m->BestScoreName));
    }
    return s;
}

std::string RunWatch::summaryLine() const {
    const RunSummary s = summary();
    // Rounds to milliseconds: 12.34567 becomes 12346 / 1000, or 12.346.
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    nlohmann::json j = {{"summary",
                         {{"sim_seconds", round3(s.simSeconds)},
                          {"wall_seconds", round3(s.wallSeconds)},
                          {"frames", s.frames},
                          {"physics_steps", s.physicsSteps},
                          {"games", s.games},
                          {"balls_drained", s.ballsDrained},
                          {"score", s.score},
                          {"best_score", s.bestScore},
                          {"ball_escapes", s.ballEscapes},
                          {"stuck_balls", s.stuckBalls},
                          {"missions_completed", s.missionsCompleted},
                          {"missions_failed", s.missionsFailed}}}};
    return j.dump();
}

}  // namespace app
