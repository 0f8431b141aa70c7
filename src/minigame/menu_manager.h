// The mini-game's small menu: the music switch (stored as "IsMusicOn", which
// the mini-game reads) and the best score line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Sprite;
class Text;
}  // namespace platform

namespace minigame {

class MenuManager : public platform::Behaviour {
    PLATFORM_CLASS(MenuManager)
public:
    platform::ObjectRef musicButton;  // carries the Image that shows the switch
    std::vector<std::shared_ptr<const platform::Sprite>> musicSprites;  // [0] music on, [1] music off
    platform::Ref<platform::Text> highScoreText;
    int isMusicOn = 1;

    void onClick(std::string name);

    void onStart() override;

private:
    void showSwitch();
};

}  // namespace minigame
