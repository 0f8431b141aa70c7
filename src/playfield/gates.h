// A portal gate: every pass through it scores and works its toy; when its
// first mission ends it opens (the closed look gives way to the opened look and
// the portal effect), and when its second mission ends it closes again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "playfield/playfield_common.h"

namespace platform {
class Collider;
}
namespace lamps {
class ChangeSpriteRenderer;
}
namespace missions {
class Mission_Start;
}

namespace playfield {

class Toys;

class Gates : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Gates)
public:
    platform::ObjectRef obj_Led;
    platform::Ref<lamps::ChangeSpriteRenderer> Led_Renderer;
    platform::ObjectRef Toy;
    platform::Ref<playfield::Toys> toy;
    platform::ObjectRef Gateclosed, Gateopened, Portal;
    platform::ObjectRef Misja, Misja2;
    platform::Ref<missions::Mission_Start> misjaskrypt, misjaskrypt2;
    int wynikzmisji = 0, wynikzmisji2 = 0;
    std::vector<platform::Ref<playfield::Toys>> Toys;
    std::vector<int> AnimNums;
    int Proby = 0;
    int HitsToDefend = 0, HitsToDie = 0;
    int Working1AnimNum = 0, Working2AnimNum = 0, OpenedAnimNum = 0;
    platform::Ref<platform::Collider> moj_Collider;  // the first on the object (colliders are no scene field)

    int index_info() const { return index; }
    // Closed again at a game start, with no pass counted and no change pending.
    void initGate();
    platform::Routine Znikaczzbawki();
    platform::Routine Pojawiaczzabawki();

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace playfield
