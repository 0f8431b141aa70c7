// The multiball launcher: while the game manager keeps its box solid it
// catches a ball, holds it, re-places it at its exit and launches it along
// the exit's forward axis. In its kickback mode it only waits and kicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class BoxCollider;
class RigidBody;
}  // namespace platform

namespace cameras {
class CameraSmoothFollow;
}

namespace playfield {

class MultiBall : public platform::Behaviour {
    PLATFORM_CLASS(MultiBall)
public:
    int index = 0;
    std::vector<platform::ObjectRef> Gestionnaire_Parent;  // who hears of each catch
    std::string functionToCall = "Counter";
    platform::ObjectRef obj_Game_Manager;
    platform::ObjectRef Spawn;  // exit point; its forward axis is the launch direction
    platform::ObjectRef tmp_Ball;
    platform::Ref<platform::RigidBody> rb;
    std::shared_ptr<platform::AudioClip> s_Shoot_Ball;
    platform::Ref<platform::AudioSource> source;
    float Time_Part_1 = 2.0f;
    float tmp_Time = 0.0f;
    bool b_Part_1 = true;  // each phase runs while its flag is clear
    float Slingshot_force = 4.0f;
    float Time_Part_2 = 0.0f;
    float tmp_Time_2 = 0.0f;
    bool b_Part_2 = true;
    bool Kickback = false;
    platform::ObjectRef obj_Led;
    platform::Ref<platform::BoxCollider> Box;
    bool Pause = false;
    platform::Ref<cameras::CameraSmoothFollow> pivotCam;

    // Its box: a trigger lets balls through, solid it catches.
    void KickBack_MultiOnOff();
    void F_Pause() { Pause = !Pause; }
    // Back to idle with the box a trigger; a ball still held is let go.
    void initHole();

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Contact& contact) override;
    // A ball that lands while another is held rests on the box; it is caught
    // as soon as the launcher is free, so it never waits there for ever.
    void onContactStay(const platform::Contact& contact) override;

private:
    void catchBall(const platform::Contact& contact);
    void launch();
    // Switches the box, with a "launcher_surface" event when it changes.
    void setSolid(bool solid);
    bool boxSolid() const;
};

}  // namespace playfield
