#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/events.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "playfield/flippers.h"
#include "playfield/spring_launcher.h"
#include "table/manager_game.h"
#include "table/manager_input_setting.h"

namespace app {
namespace {

using platform::Vec3;

constexpr float kBallRadius = 0.135f;

Vec3 planar(const Vec3& v, const Vec3& normal) { return v - normal * glm::dot(v, normal); }

Vec3 safeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// Where a bat lies: pivot, unit direction to its tip and its length, on the playfield plane.
struct BatPose {
    Vec3 pivot{0.0f};
    Vec3 along{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 0.0f, 1.0f};  // across the bat, towards the top of the table
    float length = 0.0f;
};

bool batPose(platform::SceneObject& flipper, const Vec3& gravity, BatPose& out) {
    auto* body = flipper.getComponent<platform::RigidBody>();
    auto* hinge = flipper.getComponent<platform::HingeJoint>();
    if (!body || !hinge) return false;
    const Vec3 normal = safeNormalize(flipper.rotation() * hinge->axis(), Vec3(0, 1, 0));
    out.pivot = flipper.transformPoint(hinge->anchor());
    // The tip is the collider centre farthest from the pivot.
    Vec3 tip = out.pivot;
    for (platform::Collider* c : body->colliders()) {
        const Vec3 p = c->object().transformPoint(c->center());
        if (glm::length(planar(p - out.pivot, normal)) > glm::length(planar(tip - out.pivot, normal))) tip = p;
    }
    const Vec3 span = planar(tip - out.pivot, normal);
    out.length = glm::length(span);
    if (out.length < 1e-3f) return false;
    out.along = span / out.length;
    const Vec3 downhill = safeNormalize(planar(gravity, normal), Vec3(0, 0, -1));
    out.up = safeNormalize(-downhill - out.along * glm::dot(-downhill, out.along), -downhill);
    return true;
}

// The key that works a binding: the binding itself in key mode; in button mode the
// first key of the named button (or of the axis's positive side, for flippers).
std::string keyFor(const platform::InputConfig& config, const std::string& binding, bool asButton) {
    if (!asButton) return binding;
    if (auto b = config.buttons.find(binding); b != config.buttons.end() && !b->second.empty()) return b->second.front();
    if (auto a = config.axes.find(binding); a != config.axes.end() && !a->second.positive.empty())
        return a->second.positive.front();
    return binding;
}

}  // namespace

Autoplay::Autoplay(platform::Engine& engine) : engine_(engine) {}

void Autoplay::poll(platform::Input& input, const platform::Time& time) {
    // The player's clock runs with the game: on a window too slow for the table's
    // longest frame a real-time hold would plunge a fraction of a pull.
    const float now = static_cast<float>(time.playedTime);
    std::vector<std::string> before = down_;
    down_.clear();
    minigame.plan(engine_, now, down_);
    plan(now);
    // Only changes are written, so a person's own keys are left alone otherwise.
    for (const auto& k : before)
        if (std::find(down_.begin(), down_.end(), k) == down_.end()) input.setKey(k, false);
    for (const auto& k : down_)
        if (std::find(before.begin(), before.end(), k) == before.end()) input.setKey(k, true);
}

void Autoplay::plan(float now) {
    platform::World& world = engine_.world();
    platform::SceneObject* managerObject = world.find("Manager_Game");
    auto* manager = managerObject ? managerObject->getComponent<table::Manager_Game>() : nullptr;
    if (!manager) {
        idleSince_ = now;
        return;
    }
    const platform::InputConfig& config = engine_.input().config();
    auto* bindings = managerObject->getComponent<table::Manager_Input_Setting>();
    const bool asButton = bindings && bindings->_Input_GetButton;
    if (bindings) plungerKey_ = keyFor(config, bindings->Plunger, asButton);

    // No game: wait a moment, then start one as a player would.
    if (!manager->b_Game) {
        if (startHeld_) {
            startHeld_ = false;  // released on the next frame
            idleSince_ = now;
            return;
        }
        if (now - idleSince_ >= startDelay) {
            if (manager->Game_UI) {
                engine_.input().addInterfaceClick("btn_InsertCoin");
            } else {
                down_.push_back(plungerKey_);
                startHeld_ = true;
            }
            engine_.events().emit("autoplay", {{"action", "start"}});
            idleSince_ = now;
        }
        return;
    }
    idleSince_ = now;
    startHeld_ = false;

    std::vector<platform::SceneObject*> balls = world.findAllWithTag("Ball");
    platform::Random& random = engine_.random();
    if (tiltEvery > 0 && bindings) overNudge(balls, keyFor(config, bindings->Shake_Right, asButton), now);

    // The plunger: a full pull whenever a ball lies on an armed plunger.
    if (plungerHoldUntil_ > now) {
        down_.push_back(plungerKey_);
    } else {
        for (platform::SceneObject* o : world.findAllWithTag("Plunger")) {
            auto* launcher = o->getComponent<playfield::Spring_Launcher>();
            if (!launcher || !launcher->rb_Ball || !launcher->Activate || now < plungerReadyAt_) continue;
            // A full pull takes 0.6 s; people hold on a little longer.
            const float hold = launcher->Auto_Mode ? 0.05f : 0.65f + random.range(0.0f, 0.25f);
            plungerHoldUntil_ = now + hold;
            plungerReadyAt_ = plungerHoldUntil_ + 0.8f;
            down_.push_back(plungerKey_);
            engine_.events().emit("autoplay", {{"action", "plunge"}, {"hold", hold}});
            break;
        }
    }

    // The flippers: press when a ball comes onto a bat, after a short reaction time.
    std::vector<platform::SceneObject*> flippers = world.findAllWithTag("Flipper");
    if (bats_.size() != flippers.size()) bats_.assign(flippers.size(), Bat{});
    const Vec3 gravity = engine_.physics().gravity();
    for (size_t i = 0; i < flippers.size(); ++i) {
        Bat& bat = bats_[i];
        auto* flipper = flippers[i]->getComponent<playfield::Flippers>();
        if (!flipper) continue;
        // The table's bindings say which key works which side; a bat that is both takes the right.
        if (bindings && (flipper->b_Flipper_Left || flipper->b_Flipper_Right))
            bat.key = keyFor(config, flipper->b_Flipper_Right ? bindings->Flipper_Right : bindings->Flipper_Left, asButton);
        else
            bat.key = flipper->name_F;
        if (bat.key.empty()) continue;
        if (bat.holdUntil > now) {
            down_.push_back(bat.key);
            continue;
        }
        BatPose pose;
        if (!flipper->Activate || !batPose(*flippers[i], gravity, pose)) continue;
        const Vec3 normal = safeNormalize(glm::cross(pose.along, pose.up), Vec3(0, 1, 0));
        bool inZone = false, due = false;
        for (platform::SceneObject* b : balls) {
            auto* body = b->getComponent<platform::RigidBody>();
            if (!body) continue;
            const Vec3 rel = planar(body->position() - pose.pivot, normal);
            const float along = glm::dot(rel, pose.along) / pose.length;
            const float above = glm::dot(rel, pose.up);
            const Vec3 v = planar(body->velocity(), normal);
            if (along < -0.1f || along > 1.1f || above < -0.05f || above > 0.9f) continue;
            const float vUp = glm::dot(v, pose.up);
            if (vUp > 1.0f) continue;  // already on its way up
            inZone = true;
            const float onBat = kBallRadius + 0.085f;  // centre height of a ball lying on the bat
            if (vUp < -0.3f) {
                // Coming at the bat: press so the bat meets it, given the stroke takes about 30 ms.
                const float contactIn = std::max(0.0f, above - onBat) / -vUp;
                const float alongThen = along + glm::dot(v, pose.along) * contactIn / pose.length;
                if (contactIn < 0.035f && alongThen > 0.1f && alongThen < 0.95f) due = true;
            } else if (above < onBat + 0.05f && along > bat.aim && along < 0.9f) {
                due = true;  // rolling down the bat: shoot from about its middle
            }
        }
        if (!inZone) {
            bat.ignoring = false;
            bat.reactAt = -1.0f;
            bat.aim = random.range(0.3f, 0.7f);
            continue;
        }
        if (bat.ignoring || now < bat.readyAt) continue;
        if (due && bat.reactAt < 0.0f) {
            if (random.value() < missChance) {
                bat.ignoring = true;  // looked away: this ball gets no flip
                continue;
            }
            bat.reactAt = now + random.range(0.0f, 0.02f);
        }
        if (bat.reactAt >= 0.0f && now >= bat.reactAt) pressBat(bat, i, now);
    }
}

void Autoplay::overNudge(const std::vector<platform::SceneObject*>& balls, const std::string& nudgeKey, float now) {
    std::set<uint64_t> here;
    for (platform::SceneObject* b : balls) {
        const uint64_t id = (static_cast<uint64_t>(b->id().index) << 32) | b->id().generation;
        here.insert(id);
        if (ballsSeen_.count(id)) continue;
        // A new ball: every tiltEvery-th one is over-nudged, half the time
        // about when it lies on the plunger, else in play.
        if (++ballsServed_ % tiltEvery == 0) {
            platform::Random& random = engine_.random();
            nudgeAt_ = now + (random.value() < 0.5f ? random.range(0.5f, 1.5f) : random.range(1.5f, 6.0f));
            nudgesLeft_ = 2;
        }
    }
    ballsSeen_ = std::move(here);
    if (nudgesLeft_ == 0 || now < nudgeAt_ || nudgeKey.empty()) return;
    // One frame down; the second nudge comes well inside the cool-down.
    down_.push_back(nudgeKey);
    nudgeAt_ = now + 0.25f;
    --nudgesLeft_;
    engine_.events().emit("autoplay", {{"action", "nudge"}, {"key", nudgeKey}});
}

void Autoplay::pressBat(Bat& bat, size_t flipperIndex, float now) {
    platform::Random& random = engine_.random();
    const float hold = random.range(0.18f, 0.35f);
    bat.holdUntil = now + hold;
    bat.readyAt = bat.holdUntil + 0.12f;
    bat.reactAt = -1.0f;
    down_.push_back(bat.key);
    engine_.events().emit("autoplay", {{"action", "flip"}, {"key", bat.key}, {"flipper", flipperIndex}});
}

}  // namespace app
