// The front end's leaderboard panel in the shipped scene: the list of the table
// on show with its title, the focus handed to CLOSE and back, and the games
// service's screen opened from it.
#include <gtest/gtest.h>

#include <string>

#include "frontend/g_hub_menu.h"
#include "frontend/main_menu.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/fixture_config.h"

namespace {

using namespace platform;

// Gives a readable marker when the object or its text is absent, so a comparison fails with the
// name in its message instead of crashing on a null pointer.
std::string textOf(Engine& engine, const std::string& name) {
    SceneObject* o = engine.world().find(name);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<missing " + name + ">";
}

// The click is only queued by the first call. The frame that follows delivers it, so the button's
// effect can be checked on return.
void click(Engine& engine, const std::string& name) {
    engine.input().addInterfaceClick(name);
    engine.runFrame(1.0f / 60.0f);
}

TEST(FrontendLeaderboard, ThePanelListsTheTableOnShowAndHandsTheFocusBack) {
    Engine engine;
    engine.scenes().setBuildList({"scenes/frontend.json", "scenes/table1.json"});
    ASSERT_TRUE(engine.scenes().loadSceneNow("scenes/frontend.json").empty());
    engine.runFrame(1.0f / 60.0f);
    auto* hub = engine.world().find("G_Menu")->getComponent<frontend::G_HubMenu>();
    ASSERT_TRUE(hub && hub->SectionLeaderBoard && hub->LeaderBoardSystem);
    EXPECT_FALSE(hub->SectionLeaderBoard->activeSelf());
    EventSystem* es = EventSystem::current(engine.world());
    ASSERT_NE(es, nullptr);
    // Taken before the panel opens, so that closing it can be checked to give the focus back to
    // this same object.
    SceneObject* before = es->currentSelectedGameObject();

    click(engine, "btn_Leaderboard");
    EXPECT_TRUE(hub->SectionLeaderBoard->activeSelf());
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_LCD_Name"), "SKULL COVE");
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_Name"),
              "<color=#FFFFFFFF>BLACKBEARD\n</color><color=#FFFFFFFF>ANNE\n</color><color=#FFFFFFFF>CALICO\n</color>");
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_Position"),
              "<color=#FFFFFFFF>1\n</color><color=#FFFFFFFF>2\n</color><color=#FFFFFFFF>3\n</color>");
    ASSERT_NE(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "btn_Lead_Close");

    // The games service's ranking, over the list until its own CLOSE.
    click(engine, "btn_Games_Ranking");
    engine.runFrame(1.0f / 60.0f);
    // The pointer is kept because a search by name skips inactive objects and would no longer find
    // the screen once it is closed.
    SceneObject* ranking = engine.world().find("Games_Leaderboard");
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->activeInHierarchy());
    click(engine, "Games_Leaderboard_Close");
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(ranking->activeInHierarchy());

    click(engine, "btn_Lead_Close");
    EXPECT_FALSE(hub->SectionLeaderBoard->activeSelf());
    // The focus has to return to where it was, not merely leave the CLOSE button of the hidden
    // panel.
    EXPECT_EQ(es->currentSelectedGameObject(), before);

    // A step of the carousel: the second table's list and name.
    engine.settings().setString("Table2_Lead", "KRAKEN,300000,,300000,MAW,400000,,400000,");
    click(engine, "btn_Next_Table");
    click(engine, "btn_Leaderboard");
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_LCD_Name"), "KRAKEN REEF");
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_Name"), "<color=#FFFFFFFF>MAW\n</color><color=#FFFFFFFF>KRAKEN\n</color>");
    EXPECT_EQ(textOf(engine, "txt_OnLeaderboard_Score"), "<color=#FFFFFFFF>400000\n</color><color=#FFFFFFFF>300000\n</color>");
}

}  // namespace
