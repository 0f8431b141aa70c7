// The end-of-ball bonus (hits counted during the ball x base points x
// multiplier) and the score multiplier: x2, x4, x6, x8, x10, then x12 with a
// super bonus for every further award. The bonus uses at most x10.
#pragma once

#include <vector>

#include "platform/object_ref.h"

namespace lamps {
class ChangeSpriteRenderer;
}

namespace table {

class BonusAndMultiplier {
public:
    int multiplier = 1;
    int Bonus_Base = 100;                 // points per counted hit
    int Mulitplier_SuperBonus = 1000000;  // points per award from x10 on
    int BONUS_Global_Hit_Counter = 0;     // hits counted during the ball
    // The ball just lost, kept for the bonus text and the score.
    int tmp_Multiplier = 0;
    int tmp_BONUS_Global_Hit_Counter = 0;
    int tmp_Bonus_Score = 0;
    std::vector<platform::ObjectRef> obj_Multiplier_Leds;  // x2 .. x10
    std::vector<platform::Ref<lamps::ChangeSpriteRenderer>> led_Multiplier_Renderer;

    // Before the first frame: the lamp of each multiplier lamp object.
    void findLamps();
    void countHit() { BONUS_Global_Hit_Counter += 1; }
    // Closes the ball's bonus and starts the next ball at `startMultiplier`
    // with every multiplier lamp dark.
    void closeBall(int startMultiplier);
    // One multiplier award; true when it pays the super bonus instead.
    bool award();
};

}  // namespace table
