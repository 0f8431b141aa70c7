/*
 * Directs a run of the mini-game, with StartButton as the state: a run is on while the button is
 * hidden. onUpdate watches the start keys while the button shows; once it is hidden, it turns the
 * disc and plays any shake. ShakeCamera only records the camera's pose and the strength, and the
 * following updates do the moving. ChangeSpeed runs on a repeating timer and leaves its result in
 * speed for onUpdate.
 */
#include "minigame/game_manager4.h"

#include <string>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"

namespace minigame {

namespace {
// Both factors are negative, so the turn is positive: a speed of -0.18 gives 162 degrees a second.
constexpr float kTurnDegrees = -900.0f;  // per unit of speed and second
}

PLATFORM_REGISTER(GameManager4) {
    b.field("circleObject", &GameManager4::circleObject);
    b.field("speed", &GameManager4::speed);
    b.field("scoreText", &GameManager4::scoreText);
    b.field("originPosition", &GameManager4::originPosition);
    b.field("originRotation", &GameManager4::originRotation);
    b.field("shakeDecay", &GameManager4::shakeDecay);
    b.field("shakeIntensity", &GameManager4::shakeIntensity);
    b.field("isMusicOn", &GameManager4::isMusicOn);
    b.field("StartButton", &GameManager4::StartButton);
    b.field("Player", &GameManager4::Player);
    b.field("kula1", &GameManager4::kula1);
    b.field("startKeys", &GameManager4::startKeys);
    b.op("StartGame", &GameManager4::StartGame);
    b.op("SetCoins", &GameManager4::SetCoins);
    b.op("ShakeCamera", &GameManager4::ShakeCamera);
    b.op("ChangeSpeed", &GameManager4::ChangeSpeed);
}

void GameManager4::onStart() {
    if (StartButton) StartButton->setActive(true);
    isMusicOn = settings().getInt("IsMusicOn", 1);
    // The first redraw comes after 1 second; the interval between later ones is drawn once here
    // and then kept.
    invokeRepeating("ChangeSpeed", 1.0f, random().range(3.0f, 11.0f));
}

void GameManager4::StartGame() {
    // the menu's music switch, flipped while the game waited, holds for this run
    isMusicOn = settings().getInt("IsMusicOn", 1);
    // Hiding the button is what makes running() true.
    if (StartButton) StartButton->setActive(false);
    if (Player) Player->setActive(true);
    platform::EventLog& log = engine().events();
    if (log.wanted()) log.emit("minigame_start", {{"name", object().name()}});
}

void GameManager4::SetCoins(int coins) {
    if (scoreText) scoreText->text = std::to_string(coins);
}

void GameManager4::ShakeCamera() {
    originPosition = object().position();
    originRotation = object().rotation();
    // 0.1 less 0.002 a frame lasts about 50 frames, whatever the frame rate.
    shakeDecay = 0.002f;
    shakeIntensity = 0.1f;
}

void GameManager4::ChangeSpeed() {
    if (!kula1) return;
    // the second stage (first obstacles gone) may turn faster
    speed = kula1->activeSelf() ? random().range(-0.22f, -0.14f) : random().range(-0.26f, -0.14f);
}

void GameManager4::onUpdate() {
    if (StartButton && StartButton->activeInHierarchy()) {
        for (const std::string& k : startKeys)
            if (input().getKeyDown(k)) {
                StartGame();
                break;
            }
    }
    if (!running()) {
        // a run that ended mid-shake leaves the camera where it stood, not askew
        if (shakeIntensity > 0.0f) {
            // Cleared so that the pose is restored once, not on every idle frame.
            shakeIntensity = 0.0f;
            object().setPosition(originPosition);
            object().setRotation(originRotation);
        }
        return;
    }
    if (circleObject) circleObject->rotate(platform::Vec3(0.0f, 0.0f, kTurnDegrees * speed * time().deltaTime));
    if (shakeIntensity > 0.0f) {
        platform::Random& r = random();
        platform::Vec3 p;
        // Points of the cube outside the unit ball are drawn again, so the offset is even in all
        // directions and never longer than shakeIntensity.
        do {
            p = platform::Vec3(r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f));
        } while (glm::dot(p, p) > 1.0f);
        // Measured from the stored place, not the current one, so the offsets do not add up to a
        // drift.
        object().setPosition(originPosition + p * shakeIntensity);
        platform::Quat q = originRotation;
        // At the full strength of 0.1 each part moves by at most 0.012.
        q.x += r.range(-shakeIntensity, shakeIntensity) * 0.12f;
        q.y += r.range(-shakeIntensity, shakeIntensity) * 0.12f;
        q.z += r.range(-shakeIntensity, shakeIntensity) * 0.12f;
        q.w += r.range(-shakeIntensity, shakeIntensity) * 0.12f;
        // the four nudged parts no longer make a rotation; the nearest one is used
        object().setRotation(glm::normalize(q));
        shakeIntensity -= shakeDecay;
        // the shake over, the camera is back where it stood
        if (shakeIntensity <= 0.0f) {
            object().setPosition(originPosition);
            object().setRotation(originRotation);
        }
    }
}

}  // namespace minigame
