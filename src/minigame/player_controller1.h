// The mini-game's figure: jumps from the disc (a coin a jump), crashes into
// the obstacles the disc carries, and ends the run: the coins go to the
// wallet, the table's door opens and the mini-game hides itself, which lets
// the hole give the ball back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class AudioSource;
class Camera;
class RigidBody2D;
}  // namespace platform

namespace minigame {

class GameManager4;

class PlayerController1 : public platform::Behaviour {
    PLATFORM_CLASS(PlayerController1)
public:
    bool isGrounded = false;  // standing on the disc
    platform::Ref<platform::RigidBody2D> rigidBody;  // own, found at start
    int coins = 0;            // earned in this run; nothing is stored before the run ends
    std::shared_ptr<platform::AudioClip> jumpClip, hitClip;
    platform::Ref<platform::AudioSource> audio;  // own, found at start
    platform::ObjectRef gameover;  // hidden at start
    platform::ObjectRef player;    // the figure, hidden when the run ends
    platform::ObjectRef domekk;    // the house, there while more than 10 coins are earned
    platform::ObjectRef kula1, kula2;  // first- and second-stage obstacles
    platform::ObjectRef Minigra;   // the whole mini-game, hidden when the run ends
    platform::ObjectRef Doors;     // the table door opened when the run ends; may be empty
    platform::ObjectRef StartButton;
    platform::Ref<platform::Camera> camera1;  // carries GameManager4
    // Keys and controller buttons that jump (the jump control can also be clicked or touched).
    std::vector<std::string> jumpKeys{"g", "gamepad a"};
    std::string menuScene = "frontend";  // what the key "m" and LeaveGame load

    void OnClick();
    void KillPlayer();
    void SetHighCoins();
    void LeaveGame();

    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    void onContactBegin2D(const platform::Contact2D& contact) override;
    void onContactEnd2D(const platform::Contact2D& contact) override;

private:
    GameManager4* director() const;
    bool soundOn() const;
    void jump();
    platform::Vec3 startPosition_{0.0f};
    platform::Quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace minigame
