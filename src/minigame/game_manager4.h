// The coin mini-game's director, on its own camera: turns the disc while a run
// is on, draws new disc speeds, shows the run's coins and shakes the camera
// when the figure crashes.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace minigame {

class GameManager4 : public platform::Behaviour {
    PLATFORM_CLASS(GameManager4)
public:
    platform::ObjectRef circleObject;  // the rotating disc
    float speed = -0.18f;              // disc speed factor, redrawn by ChangeSpeed
    platform::Ref<platform::Text> scoreText;
    platform::Vec3 originPosition{0.0f};  // the camera's place when the last shake began
    platform::Quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float shakeDecay = 0.002f;     // taken off shakeIntensity each frame
    float shakeIntensity = 0.0f;   // no shake at 0 or less
    int isMusicOn = 1;             // 1: the mini-game's sounds play
    platform::ObjectRef StartButton;  // shown while no run is on
    platform::ObjectRef Player;
    platform::ObjectRef kula1;     // first-stage obstacles; hidden means the faster second stage
    // Keys and controller buttons that press the start control (it can also be clicked or touched).
    std::vector<std::string> startKeys{"g", "gamepad a"};

    void StartGame();
    void SetCoins(int coins);
    void ShakeCamera();
    void ChangeSpeed();

    bool running() const { return StartButton && !StartButton->activeSelf(); }

    void onStart() override;
    void onUpdate() override;
};

}  // namespace minigame
