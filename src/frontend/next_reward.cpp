/*
 * Counts down only while the watched button is inactive, then switches it on again and rewinds the
 * time for its next absence.
 */
#include "frontend/next_reward.h"

#include <cmath>
#include <string>

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"

namespace frontend {

void NextReward::onStart() {
    if (Rewardtext) Rewardtext->setActive(false);
    // Replaces any value loaded into the registered field, so the first wait is a full one.
    Timeleft = kWait;
}

void NextReward::onUpdate() {
    if (BonusDisapear && !BonusDisapear->activeSelf()) {
        if (Rewardtext) Rewardtext->setActive(true);
        Timeleft -= time().deltaTime;
    }
    if (Timeleft <= 0.0f && BonusDisapear) {
        BonusDisapear->setActive(true);
        Timeleft = kWait;
        if (Rewardtext) Rewardtext->setActive(false);
    }
    // Rounded to the nearest second: 34.6 reads "in 35s" and 0.4 reads "in 0s".
    if (Timetext) Timetext->text = "in " + std::to_string(static_cast<long>(std::lround(Timeleft))) + "s";
}

PLATFORM_REGISTER(NextReward) {
    b.field("BonusDisapear", &NextReward::BonusDisapear);
    b.field("Rewardtext", &NextReward::Rewardtext);
    b.field("Timeleft", &NextReward::Timeleft);
    b.field("Timetext", &NextReward::Timetext);
}

}  // namespace frontend
