// The front end's hub: finds the menu, game, pause, quit and leaderboard
// sections under its object, and fills in the advert counter when absent.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace frontend {

class G_HubMenu : public platform::Behaviour {
    PLATFORM_CLASS(G_HubMenu)
public:
    platform::ObjectRef SectionMenu;              // "Canvas_Menu"
    platform::ObjectRef SectionGame;              // "Canvas_Game"
    platform::ObjectRef SectionQuitSceneGame;     // "Quit_Game"
    platform::ObjectRef SectionPauseSceneInGame;  // "Quit_Scene_InGame"
    platform::ObjectRef ButtonPauseSceneGame;     // "Button_Pause"
    platform::ObjectRef SectionLeaderBoard;       // direct child "Grp_CanvasLeaderboard"
    platform::ObjectRef LeaderBoardSystem;        // "LeaderboardSystem", when there is one
    int ZerowaczReklamlicznika = 0;               // the advert counter's first value

    void onStart() override;
};

}  // namespace frontend
