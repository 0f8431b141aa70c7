// A hole: catches the ball, holds it, scores and reports, then re-places it at
// its exit ("Spawn_Hole") and kicks it out. As a kickback it passes the ball
// to its exit and raises a door behind it. It can show a mini-game object and
// hold the ball until that object is hidden again.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace platform {
class BoxCollider;
class RigidBody;
}  // namespace platform

namespace lamps {
class ChangeSpriteRenderer;
}

namespace playfield {

class Target;
class Toys;
class movingObject;

class Hole : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Hole)
public:
    Hole() { Points = 0; }

    platform::Ref<platform::RigidBody> rb;  // the held ball's body, from capture to kick
    float Part_1_TimeToRespawn = 2.0f;
    platform::ObjectRef Minigra;  // shown at capture; the ball waits until it is hidden
    float tmp_Time = 0.0f;
    bool b_Part_1 = true;  // each phase runs while its flag is clear
    float Part_2_TimeBeforeAddingForce = 0.0f;
    float tmp_Time_2 = 0.0f;
    bool b_Part_2 = true;
    float Explosion_force = 5.0f;
    float randomForce = 0.0f;
    platform::Vec3 RespawnDir{0.0f, -1.0f, 0.0f};
    platform::ObjectRef obj_Led;
    platform::Ref<lamps::ChangeSpriteRenderer> led_Renderer;
    bool Mission_Kickback = false;
    int KickbackLedAnimation = 0;
    platform::ObjectRef obj_Target;
    platform::Ref<Target> target;
    float Part_3_TimeBeforeActivateObjTarget = 0.5f;
    float tmp_Time_3 = 0.0f;
    bool b_Part_3 = true;
    platform::ObjectRef Spawn;
    platform::ObjectRef tmp_Ball;
    std::shared_ptr<platform::AudioClip> Sfx_Load_Ball, Sfx_Ball_Respawn, Sfx_Shoot_Ball;
    platform::ObjectRef Toy_Enter;
    platform::Ref<Toys> toyEnter;
    int AnimNunEnter = 0;
    platform::ObjectRef Toy_Exit;
    platform::Ref<Toys> toyExit;
    int AnimNunExit = 0;
    platform::Ref<platform::BoxCollider> Box_Col;
    bool Pause = false;
    platform::Ref<movingObject> MovingObjects;
    bool b_Open = false;
    bool bClose = false;

    int index_info() const { return index; }
    void F_Pause() { Pause = !Pause; }
    // Back to idle at once; a ball still held is let go where it is.
    void initHole();
    platform::Routine I_Ball_AddForceExplosion();

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Contact& contact) override;

private:
    void capture(platform::SceneObject& ball, platform::RigidBody& body);
    // Whether the mini-game still keeps the ball.
    bool waitingForMinigame();
    void Ball_AddForceExplosion();
    void releaseBall();
    bool minigameNamed_ = false;  // the scene gave a mini-game object
};

}  // namespace playfield
