// Brings a used bonus button back: while it is away a countdown shows, and
// 35 seconds of its absence later the button returns.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace frontend {

class NextReward : public platform::Behaviour {
    PLATFORM_CLASS(NextReward)
public:
    static constexpr float kWait = 35.0f;

    platform::ObjectRef BonusDisapear;  // the bonus button watched
    platform::ObjectRef Rewardtext;     // shown while it is away
    float Timeleft = kWait;
    platform::Ref<platform::Text> Timetext;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace frontend
