/*
 * Looks up the front end's section objects once at the start and makes sure the advert counter
 * exists in the settings.
 */
#include "frontend/g_hub_menu.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace frontend {

using platform::SceneObject;

void G_HubMenu::onStart() {
    // Reads with the first value as the fallback and writes the result back: a stored 3 stays 3,
    // an absent counter becomes ZerowaczReklamlicznika.
    settings().setInt("Licznikdoreklamy", settings().getInt("Licznikdoreklamy", ZerowaczReklamlicznika));
    // One walk over the descendants fills five references by exact name. If two objects share a
    // name, the one visited last is kept; a name that is not met leaves its field as it was.
    object().forEachDescendant([this](SceneObject& o) {
        const std::string& n = o.name();
        if (n == "Canvas_Menu") SectionMenu = &o;
        else if (n == "Canvas_Game") SectionGame = &o;
        else if (n == "Quit_Game") SectionQuitSceneGame = &o;
        else if (n == "Quit_Scene_InGame") SectionPauseSceneInGame = &o;
        else if (n == "Button_Pause") ButtonPauseSceneGame = &o;
    });
    if (SceneObject* c = object().findChild("Grp_CanvasLeaderboard")) SectionLeaderBoard = c;
    // The leaderboard behaviour comes with the leaderboards; its object is what is kept.
    if (SceneObject* o = find("LeaderboardSystem")) LeaderBoardSystem = o;
}

PLATFORM_REGISTER(G_HubMenu) {
    b.field("SectionMenu", &G_HubMenu::SectionMenu);
    b.field("SectionGame", &G_HubMenu::SectionGame);
    b.field("SectionQuitSceneGame", &G_HubMenu::SectionQuitSceneGame);
    b.field("SectionPauseSceneInGame", &G_HubMenu::SectionPauseSceneInGame);
    b.field("ButtonPauseSceneGame", &G_HubMenu::ButtonPauseSceneGame);
    b.field("SectionLeaderBoard", &G_HubMenu::SectionLeaderBoard);
    b.field("LeaderBoardSystem", &G_HubMenu::LeaderBoardSystem);
    b.field("ZerowaczReklamlicznika", &G_HubMenu::ZerowaczReklamlicznika);
}

}  // namespace frontend
