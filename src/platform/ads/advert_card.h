// The advert on screen: shows its card object while the advertising service
// has an advert up, with the seconds left, and its skip control. The card's
// look (a "house" advert) is the scene's.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {

class Text;

class AdvertCard : public Behaviour {
    PLATFORM_CLASS(AdvertCard)
public:
    ObjectRef card;
    Ref<Text> secondsText;  // "3", counting down

    void onUpdate() override;
    void onLateUpdate() override;
    void Skip();

private:
    void show();
};

}  // namespace platform
