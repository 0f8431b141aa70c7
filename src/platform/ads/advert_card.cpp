/*
 * Mirrors the advertising service onto scene objects each frame, once in the update and again in
 * the late update, and holds no state of its own beyond the two references.
 */
#include "platform/ads/advert_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/advertising.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"

namespace platform {

void AdvertCard::show() {
    const Advertising& ads = advertising();
    if (card && card->activeSelf() != ads.showing()) card->setActive(ads.showing());
    // Rounded up: 4.2 s left reads "5" and 0.3 s reads "1".
    if (secondsText && ads.showing())
        secondsText->text = std::to_string(static_cast<long>(std::ceil(std::max(0.0f, ads.secondsLeft()))));
}

void AdvertCard::onUpdate() { show(); }
// An advert shown during this frame's updates is on screen in this frame's picture.
void AdvertCard::onLateUpdate() { show(); }

void AdvertCard::Skip() {
    advertising().skip();
    // Refreshes at once, so the card need not wait for the next update.
    show();
}

PLATFORM_REGISTER(AdvertCard) {
    b.field("card", &AdvertCard::card);
    b.field("secondsText", &AdvertCard::secondsText);
    b.op("Skip", &AdvertCard::Skip);
}

}  // namespace platform
