// A figure that shows up when its mission ends and is fought: each hit kicks
// the ball back like a bumper, scores and may pay coins; after enough hits it
// looks hurt, then dies, becomes passable at once and vanishes 2 s later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
}  // namespace platform
namespace table {
class Manager_Game;
}
namespace lamps {
class ChangeSpriteRenderer;
}
namespace missions {
class Mission_Start;
}

namespace playfield {

class Toys;

class Character : public platform::Behaviour {
    PLATFORM_CLASS(Character)
public:
    bool Missiontoy = false;
    int coinstoadd = 0;
    int index = 0;
    std::vector<platform::ObjectRef> Parent_Manager;
    std::string functionToCall = "Counter";
    float bumperForce = 0.6f;
    std::shared_ptr<platform::AudioClip> fight, gethit, die;
    platform::Ref<platform::AudioSource> sound_;
    int Points = 1000;
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<table::Manager_Game> gameManager;
    platform::ObjectRef obj_Led;
    platform::Ref<lamps::ChangeSpriteRenderer> Led_Renderer;
    platform::ObjectRef Toy;
    platform::Ref<playfield::Toys> toy;
    platform::ObjectRef Misja;
    platform::Ref<missions::Mission_Start> misjaskrypt;
    int wynikzmisji = 0;
    int wynikzmisji2 = 0;  // above 0, set from outside: the figure appears as after its mission
    int AnimNum = 0;
    std::vector<platform::Ref<playfield::Toys>> Toys;
    std::vector<int> AnimNums;
    int Hits = 0;
    int HitsToDefend = 0;
    int HitsToDie = 0;
    int GethitAnimNum = 0, DieAnimNum = 0, ResurectAnimNum = 0;
    platform::Ref<platform::Collider> moj_Collider;  // the first on the object (colliders are no scene field)

    int index_info() const { return index; }
    // Back to absent at a game start: hidden, passable, no hits, nothing pending.
    void initToy();
    platform::Routine Pojawiaczzbawki();
    platform::Routine Znikaczzbawki();

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Contact& contact) override;

private:
    void appear();
};

}  // namespace playfield
