/*
 * Shows and flips the music switch. onStart loads the stored setting and the best score, onClick
 * flips the setting and stores it at once, and both finish in showSwitch, which picks the matching
 * sprite.
 */
#include "minigame/menu_manager.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace minigame {

PLATFORM_REGISTER(MenuManager) {
    b.field("musicButton", &MenuManager::musicButton);
    b.field("musicSprites", &MenuManager::musicSprites);
    b.field("highScoreText", &MenuManager::highScoreText);
    b.field("isMusicOn", &MenuManager::isMusicOn);
    b.op("onClick", &MenuManager::onClick);
}

void MenuManager::onStart() {
    isMusicOn = settings().getInt("IsMusicOn", 1);
    if (highScoreText) highScoreText->text = std::to_string(settings().getInt("HighScore", 0));
    showSwitch();
}

void MenuManager::onClick(std::string name) {
    if (name != "musicbutton") return;
    // Any value but 1 counts as off, as in showSwitch, so the first click on it gives 1.
    isMusicOn = isMusicOn != 1 ? 1 : 0;
    settings().setInt("IsMusicOn", isMusicOn);
    showSwitch();
}

void MenuManager::showSwitch() {
    platform::Image* image = musicButton ? musicButton->getComponent<platform::Image>() : nullptr;
    const size_t pick = isMusicOn == 1 ? 0 : 1;
    // A missing sprite leaves the picture unchanged.
    if (image && pick < musicSprites.size()) image->sprite = musicSprites[pick];
}

}  // namespace minigame
