// The front end's table list and carousel: first-start seeding, locks, the
// wrap both ways with its three thumbnails, Play on a locked and an unlocked
// table, the loading screen and its held activation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/g_hub_menu.h"
#include "frontend/main_menu.h"
#include "frontend/ui_buttons.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;
using frontend::MainMenu;
using frontend::UIButtons;

namespace {

// The fixture front end with three tables, A unlocked from the start; the
// store is prepared before the scene starts.
struct Menu {
    // The store is prepared before the load. The pictures can only be added after it, because
    // their lists belong to a component the scene creates, and they go in before the first frame.
    // Each picture is named after its table's index, so a test can tell from a path which table is
    // on show.
    explicit Menu(const std::function<void(SettingsStore&)>& before = {}) {
        if (before) before(engine.settings());
        engine.scenes().setBuildList({"fe_menu.json", "scene_basic.json", "scene_basic.json"});
        const auto errors = engine.scenes().loadSceneNow("fe_menu.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        menu = engine.world().find("ScrollMenu_Manager")->getComponent<MainMenu>();
        buttons = engine.world().find("UIButtons")->getComponent<UIButtons>();
        for (const char* p : {"pic0", "pic1", "pic2"}) {
            auto s = std::make_shared<Sprite>();
            s->path = p;
            menu->TableSpriteList.push_back(s);
            menu->TableBackgroundSpriteList.push_back(s);
        }
        engine.events().setObserver([this](const nlohmann::json& e) { events.push_back(e); });
        frame();
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    SceneObject* object(const char* name) const { return engine.world().find(name); }
    // Walks all the objects because a search by name skips inactive ones. The first object with
    // the name decides, and a name not found reads as inactive.
    bool active(const char* name) const {
        for (SceneObject* o : engine.world().objects())
            if (o->name() == name) return o->activeInHierarchy();
        return false;
    }
    // The object has to be active and carry an image, since neither is checked. An image without a
    // sprite gives an empty path.
    std::string picture(const char* name) const {
        const auto& s = object(name)->getComponent<Image>()->sprite;
        return s ? s->path : "";
    }
    // In screen order: the table before, the one on show, the one after.
    std::vector<std::string> thumbnails() const {
        return {picture("S_LastScene"), picture("S_CurrentScene"), picture("S_NextScene")};
    }
    std::vector<std::string> eventTypes() const {
        std::vector<std::string> t;
        for (const auto& e : events) t.push_back(e["event"]);
        return t;
    }

    mutable Engine engine{testing_support::fixtureConfig()};
    MainMenu* menu = nullptr;
    UIButtons* buttons = nullptr;
    std::vector<nlohmann::json> events;
};

TEST(FrontendMenu, FirstStartSeedsTheStoreAndLaterStartsKeepIt) {
    Menu first;
    SettingsStore& s = first.engine.settings();
    // The default of -1 tells a missing key from a stored 0, which is what seeding has to write.
    EXPECT_EQ(s.getInt("LastTableLoaded", -1), 0);
    EXPECT_EQ(s.getString("TableA_Lead"), "A,5,,5,B,3,,3,");
    EXPECT_FALSE(s.hasKey("TableB_Lead"));  // only the listed leaderboards
    EXPECT_EQ(s.getString("TableA_Lock"), "Unlocked");
    EXPECT_FALSE(s.hasKey("TableB_Lock"));
    EXPECT_EQ(first.menu->CurrentScene, 0);
    EXPECT_EQ(first.object("Text_Table_Name")->getComponent<Text>()->text, "ALPHA");

    // A later start: the stored table is selected, the leaderboard is not seeded
    // again, and a flagged table is unlocked again even though its key was removed.
    Menu later([](SettingsStore& st) {
        st.setInt("LastTableLoaded", 1);
        st.setString("TableA_Lead", "KEPT,1,,1,");
    });
    SettingsStore& s2 = later.engine.settings();
    EXPECT_EQ(later.menu->CurrentScene, 1);
    EXPECT_EQ(s2.getString("TableA_Lead"), "KEPT,1,,1,");
    EXPECT_EQ(s2.getString("TableA_Lock"), "Unlocked");
    EXPECT_EQ(later.object("Text_Table_Name")->getComponent<Text>()->text, "BRAVO");
    // The background takes the scale that belongs to the table on show, here the second one.
    EXPECT_EQ(later.object("Background")->localScale(), Vec3(2, 3, 1));
}

TEST(FrontendMenu, CarouselWrapsBothWaysWithItsThreeThumbnails) {
    struct Case {
        const char* name;
        int from;
        bool next;
        int to;
        std::vector<std::string> thumbs;
        bool locked;
    };
    const Case cases[] = {
        {"next on the last wraps to the first", 2, true, 0, {"pic2", "pic0", "pic1"}, false},
        {"last on the first wraps to the last", 0, false, 2, {"pic1", "pic2", "pic0"}, true},
        {"next in the middle", 0, true, 1, {"pic0", "pic1", "pic2"}, true},
        {"last in the middle", 2, false, 1, {"pic0", "pic1", "pic2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        // Set directly, so nothing on screen has followed yet. The step below has to refresh
        // thumbnails, background, name and lock by itself. Going on from 2 of three tables gives
        // 0, with pic2 before it and pic1 after it.
        m.menu->CurrentScene = c.from;
        if (c.next) m.buttons->NextScene();
        else m.buttons->LastScene();
        EXPECT_EQ(m.menu->CurrentScene, c.to);
        EXPECT_EQ(m.thumbnails(), c.thumbs);
        // Each step stores the selection, which is what lets a later start open on the same table.
        EXPECT_EQ(m.engine.settings().getInt("LastTableLoaded", -1), c.to);
        // Only the first table starts unlocked, so the lock has to show on indices 1 and 2.
        EXPECT_EQ(m.active("ButtonLock"), c.locked);
        EXPECT_EQ(m.picture("Background"), c.thumbs[1]);
        EXPECT_EQ(m.object("Text_Table_Name")->getComponent<Text>()->text, m.menu->TableName[c.to]);
    }
}

TEST(FrontendMenu, PlayOnALockedTableLoadsNothing) {
    Menu m;
    m.buttons->NextScene();  // BRAVO, locked
    ASSERT_TRUE(m.active("ButtonLock"));
    m.buttons->Unlock_A_Lock();
    // A load would need some frames to show itself, so a few are run before checking that nothing
    // happened.
    for (int i = 0; i < 5; ++i) m.frame();
    EXPECT_FALSE(m.active("Loading_Screen"));
    EXPECT_EQ(m.engine.scenes().activeSceneName(), "FeMenu");
    // The whole list is compared: Play on the locked table asks for the advert, and no loading
    // event may appear among the three.
    EXPECT_EQ(m.eventTypes(), (std::vector<std::string>{"carousel", "play_locked", "advert_shown"}));
}

TEST(FrontendMenu, PlayWithTheSecondTableNotBoughtLoadsNothing) {
    Menu m;
    m.buttons->NextScene();
    // Opens the lock without a purchase, so that the lock no longer explains why Play does
    // nothing. What is left to stop it is the missing purchase of the second table.
    m.engine.settings().setString("TableB_Lock", "Unlocked");  // unlocked, but not bought
    ASSERT_TRUE(m.active("Level2"));
    m.buttons->Unlock_A_Lock();
    for (int i = 0; i < 5; ++i) m.frame();
    EXPECT_FALSE(m.active("Loading_Screen"));
    EXPECT_EQ(m.engine.scenes().activeSceneName(), "FeMenu");
}

TEST(FrontendMenu, PlayOnAnUnlockedTableLoadsItBehindTheLoadingScreen) {
    Menu m;
    m.buttons->Unlock_A_Lock();
    m.frame();
    EXPECT_TRUE(m.active("Loading_Screen"));  // drawn once before the load starts
    // Headless, the load is read within its frame; activation is released in the
    // frame the text shows 100 per cent, and the table replaces the front end.
    for (int i = 0; i < 10 && m.engine.scenes().activeSceneBuildIndex() != 1; ++i) m.frame();
    // The front end is entry 0 of the build list, so the first table, index 0 in the menu, is
    // entry 1.
    EXPECT_EQ(m.engine.scenes().activeSceneBuildIndex(), 1);
    // Stays null if the event never came, which the assertion catches before the text is read.
    nlohmann::json released;
    for (const auto& e : m.events)
        if (e["event"] == "loading_released") released = e;
    ASSERT_FALSE(released.is_null());
    EXPECT_EQ(released["text"], "Loading 100%");  // what the label shows in that frame
    const auto types = m.eventTypes();
    // Looks at the tail only, as earlier events do not matter here. The order does: activation is
    // released after loading has begun, and the scene counts as loaded only after that.
    EXPECT_EQ(std::vector<std::string>(types.end() - 3, types.end()),
              (std::vector<std::string>{"loading", "loading_released", "scene_loaded"}));
}

TEST(FrontendMenu, LoadingTextIsTheShareOfTheLoadUpToItsHold) {
    // Progress is taken as a share of 0.9, the point where a held load waits: 0.45 is half of it.
    // 0.899 comes to 99.9 and is rounded up, while 1.0 and -1.0 are held to the range from 0 to
    // 100.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "Loading 0%"}, {0.45f, "Loading 50%"}, {0.899f, "Loading 100%"}, {0.9f, "Loading 100%"},
        {1.0f, "Loading 100%"}, {-1.0f, "Loading 0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIButtons::loadingText(c.first), c.second) << c.first;
}

TEST(FrontendMenu, MakersPageGoesThroughTheApplicationsChecks) {
    Menu m;
    m.buttons->UIButtonMorewebside();
    EXPECT_EQ(m.engine.app().lastOpenedUrl(), "https://example.org/maker");
    // A file address has to be turned down, where the web address from the scene was opened.
    m.buttons->MakerPageUrl = "file:///etc/passwd";
    m.buttons->UIButtonMorewebside();
    // A refused request is reported too, so there are two events. The assertion has to come first
    // because the lines below index into them.
    ASSERT_EQ(m.events.size(), 2u);
    EXPECT_EQ(m.events[0]["opened"], true);
    EXPECT_EQ(m.events[1]["opened"], false);
}

}  // namespace

namespace {

// The shipped front end: the hub fills in the advert counter only when it is
// absent and finds its sections; the first table is open, the second locked.
TEST(FrontendScene, HubAndTableListOfTheShippedFrontEnd) {
    // -1 stands for a store without the counter, since nothing is written for it: the hub then has
    // to put in 0. The 5 has to survive the start unchanged.
    for (const int stored : {-1, 5}) {
        SCOPED_TRACE(stored);
        Engine engine;
        if (stored >= 0) engine.settings().setInt("Licznikdoreklamy", stored);
        engine.scenes().setBuildList({"scenes/frontend.json", "scenes/table1.json"});
        ASSERT_TRUE(engine.scenes().loadSceneNow("scenes/frontend.json").empty());
        engine.runFrame(1.0f / 60.0f);
        EXPECT_EQ(engine.settings().getInt("Licznikdoreklamy", -1), stored >= 0 ? stored : 0);
        auto* hub = engine.world().find("G_Menu")->getComponent<frontend::G_HubMenu>();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->SectionMenu);
        EXPECT_TRUE(hub->SectionQuitSceneGame);
        // The quit section is there from the start but hidden. The click on Quit below opens it.
        EXPECT_FALSE(hub->SectionQuitSceneGame->activeSelf());
        EXPECT_EQ(engine.settings().getString("Table1_Lock"), "Unlocked");
        EXPECT_NE(engine.settings().getString("Table1_Lead"), "");
        // A locked table has no entry at all rather than one that says so.
        EXPECT_FALSE(engine.settings().hasKey("Table2_Lock"));
        engine.input().addInterfaceClick("btn_Quit");
        engine.runFrame(1.0f / 60.0f);
        EXPECT_TRUE(hub->SectionQuitSceneGame->activeSelf());
        engine.input().addInterfaceClick("btn_Quit_Yes");
        engine.runFrame(1.0f / 60.0f);
        // The request comes after Yes is clicked in the opened section, and each of the two clicks
        // needs a frame of its own to take effect.
        EXPECT_TRUE(engine.app().quitRequested());
    }
}

}  // namespace
