// The coin mini-game on its fixture table (tests/fixtures/minigame_table.json):
// a ball drops into the hole whose mini-game object is the game; the figure
// jumps on the turning disc, crashes, banks its coins once, opens the door and
// the hole gives the ball back. The silent output keeps the crash clip's time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigame/game_manager4.h"
#include "minigame/menu_manager.h"
#include "minigame/player_controller1.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/physics2d/contact_2d.h"
#include "platform/physics2d/rigid_body_2d.h"
#include "platform/scene/scene_manager.h"
#include "platform/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "playfield/hole.h"
#include "support/fixture_config.h"

using namespace platform;
using minigame::GameManager4;
using minigame::PlayerController1;

namespace {

// Frame counts in the tests turn into time through this step: 60 frames are one second, so a limit
// of 120 means two seconds of game time.
constexpr float kDt = 1.0f / 60.0f;

// Any object of that name, hidden ones too.
SceneObject* named(const World& world, const std::string& name) {
    // The full object list is walked because find() sees active objects only, and several checks
    // here look at objects that are hidden. The first match wins, and an unknown name gives null.
    for (SceneObject* o : world.objects())
        if (o->name() == name) return o;
    return nullptr;
}

// Each test gets a fresh engine with the table loaded. Call open() first, since it sets gm, then
// startStill() for a run on a still disc; gm is null until then.
class MinigameTest : public ::testing::Test {
protected:
    Engine engine{testing_support::fixtureConfig()};
    SceneObject* minigra = nullptr;
    GameManager4* gm = nullptr;
    playfield::Hole* hole = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        // The observer is set before the scene loads, so events sent during loading are recorded
        // too. Only the event name is kept.
        engine.events().setObserver([this](const nlohmann::json& e) { events.push_back(e["event"]); });
        // An empty result means a clean load. Each message becomes its own failure, but the test
        // goes on.
        for (const auto& e : engine.scenes().loadSceneNow("minigame_table.json")) ADD_FAILURE() << e;
        minigra = named(engine.world(), "Minigame_Coins");
        hole = engine.world().find("Coin_Hole")->getComponent<playfield::Hole>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kDt);
    }
    template <class F>
    int until(F done, int limit = 2000) {
        // Returns how many frames ran before the condition held: 0 if it already does, -1 if the
        // limit runs out. The check comes before each frame, so with a limit of 60 a condition
        // that first holds after frame 60 still gives -1.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            engine.runFrame(kDt);
        }
        return -1;
    }
    // The ball has dropped into the hole and the mini-game is shown, waiting.
    void open() {
        // A missing mini-game object runs into the frame limit here instead of being dereferenced.
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_GE(until([&] { return minigra && minigra->activeSelf(); }), 0) << "the hole never showed the mini-game";
        frames(1);
        gm = engine.world().find("Minigame_Camera")->getComponent<GameManager4>();
        ASSERT_TRUE(gm);
    }
    // Null while the figure is hidden, so ask for it after StartGame. A pointer taken then is kept
    // and used by the tests after the figure is hidden again.
    PlayerController1* player() {
        SceneObject* o = engine.world().find("Player");
        return o ? o->getComponent<PlayerController1>() : nullptr;
    }
    // The run begins with the disc held still, so jumps land where they left.
    PlayerController1* startStill() {
        // The order matters: StartGame comes first, then cancelInvoke drops the manager's pending
        // scheduled calls, so that none of them can replace the zero speed set last.
        gm->StartGame();
        gm->cancelInvoke();
        gm->speed = 0.0f;
        PlayerController1* p = player();
        EXPECT_TRUE(p);
        EXPECT_GE(until([&] { return p->isGrounded; }), 0) << "the figure never stood on the disc";
        return p;
    }
    // Leaving the disc is awaited before landing. Without the first wait the second could succeed
    // at once, because the figure is still grounded in the frame of the click.
    void jumpAndLand(PlayerController1* p) {
        p->OnClick();
        ASSERT_GE(until([&] { return !p->isGrounded; }, 60), 0);
        ASSERT_GE(until([&] { return p->isGrounded; }, 120), 0);
    }
    int count(const std::string& type) const { return int(std::count(events.begin(), events.end(), type)); }
    bool ballHeld() const { return static_cast<bool>(hole->rb); }
};

TEST_F(MinigameTest, ThreeJumpsAndACrashBankThreeCoinsOpenTheDoorAndGiveTheBallBack) {
    // A nonzero starting balance tells adding from overwriting: 40 stored plus 3 earned must give
    // 43.
    engine.settings().setInt("Coins", 40);
    open();
    EXPECT_TRUE(engine.world().find("StartButton")->activeSelf()) << "it opens waiting for the start";
    PlayerController1* p = startStill();
    for (int i = 0; i < 3; ++i) jumpAndLand(p);
    EXPECT_EQ(p->coins, 3);
    EXPECT_EQ(engine.world().find("Txt_Coins")->getComponent<Text>()->text, "3");
    EXPECT_EQ(engine.settings().getInt("Coins"), 40) << "nothing is stored before the run ends";
    // the disc turns again and carries a barrel into the figure
    gm->speed = -0.2f;
    ASSERT_GE(until([&] { return count("minigame_crash") > 0; }, 600), 0);
    EXPECT_TRUE(minigra->activeSelf()) << "the crash clip plays out first";
    const float clip = p->hitClip->length();
    // This lower bound also makes a timeout below visible: -1 frame would count as about -0.017 s,
    // far outside the two frames allowed around a clip longer than 0.2 s.
    ASSERT_GT(clip, 0.2f);
    const int took = until([&] { return !minigra->activeSelf(); }, 200);
    EXPECT_NEAR(float(took) * kDt, clip, 2 * kDt);
    EXPECT_EQ(engine.settings().getInt("Coins"), 43);
    // The mini-game is hidden by now, so these lookups go through named() rather than find().
    EXPECT_TRUE(named(engine.world(), "Minigame_Door")->activeSelf());
    EXPECT_EQ(named(engine.world(), "Txt_Coins")->getComponent<Text>()->text, "0");
    EXPECT_TRUE(ballHeld()) << "the hole still waits out its own time";
    ASSERT_GE(until([&] { return count("hole_kick") > 0; }, 120), 0);
    EXPECT_FALSE(ballHeld());
}

TEST_F(MinigameTest, TheBallStaysHeldWhileTheMinigameIsShown) {
    open();
    frames(600);  // ten seconds of waiting at the start control
    EXPECT_TRUE(ballHeld());
    // Once the mini-game closes, the first test expects the kick within 120 frames. Here 600 pass
    // without one, so the hole's wait does not run while the game is shown.
    EXPECT_EQ(count("hole_kick"), 0);
}

TEST_F(MinigameTest, ARepeatedCrashBanksTheCoinsOnce) {
    engine.settings().setInt("Coins", 5);
    open();
    PlayerController1* p = startStill();
    jumpAndLand(p);
    jumpAndLand(p);
    SceneObject* barrel = engine.world().find("SquareObject");
    Contact2D crash;
    crash.object = barrel;
    p->onContactBegin2D(crash);
    // Ten frames are about 0.17 s, less than the 0.2 s the first test demands of the crash clip,
    // so the second touch falls inside the same run.
    frames(10);
    p->onContactBegin2D(crash);  // a second touch before the run has ended
    frames(120);
    // Two jumps on top of 5 give 7. The second scheduled end finds no coins left and adds nothing,
    // though it still reports its event.
    EXPECT_EQ(engine.settings().getInt("Coins"), 7);
    EXPECT_EQ(count("minigame_coins_banked"), 2) << "each scheduled end banks what is left";
    EXPECT_FALSE(minigra->activeSelf());
}

TEST_F(MinigameTest, AJumpInTheAirEarnsNothing) {
    open();
    PlayerController1* p = startStill();
    p->OnClick();
    frames(3);
    ASSERT_FALSE(p->isGrounded);
    // No frame runs between this reading and the check, so gravity cannot change the value and any
    // difference would come from the extra clicks.
    const float vy = p->rigidBody->velocity().y;
    p->OnClick();
    p->OnClick();
    // The coin is paid at takeoff: it is already counted while the figure is in the air.
    EXPECT_EQ(p->coins, 1);
    EXPECT_FLOAT_EQ(p->rigidBody->velocity().y, vy) << "no second push";
    EXPECT_EQ(count("minigame_jump"), 1);
}

TEST_F(MinigameTest, ObstacleStagesFollowTheCoins) {
    open();
    PlayerController1* p = startStill();
    SceneObject* house = engine.world().find("domek");
    EXPECT_EQ(house, nullptr) << "hidden at start (find sees active objects only)";
    struct Case {
        int coins;
        bool house, second;
    };
    // The pairs sit on both sides of each threshold: the house appears from 11 coins, the second
    // obstacle replaces the first from 21. The closing 3 shows that the stages also go back when
    // the coins drop.
    for (const Case c : {Case{10, false, false}, Case{11, true, false}, Case{20, true, false}, Case{21, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.coins);
        p->coins = c.coins;
        frames(1);
        EXPECT_EQ(p->domekk->activeSelf(), c.house);
        EXPECT_EQ(p->kula2->activeSelf(), c.second);
        EXPECT_EQ(p->kula1->activeSelf(), !c.second);
    }
    // the disc speeds drawn in each stage
    for (bool second : {false, true}) {
        p->coins = second ? 21 : 0;
        frames(1);
        float fastest = 0.0f;
        for (int i = 0; i < 400; ++i) {
            gm->ChangeSpeed();
            EXPECT_LE(gm->speed, -0.14f);
            EXPECT_GE(gm->speed, second ? -0.26f : -0.22f);
            // Speeds are negative, so the smallest value is the fastest. Over 400 draws the second
            // stage must pass -0.24, which the first stage, ending at -0.22, cannot reach.
            fastest = std::min(fastest, gm->speed);
        }
        if (second) {
            EXPECT_LT(fastest, -0.24f) << "the second stage reaches the faster range";
        }
    }
}

TEST_F(MinigameTest, WithMusicStoredOffTheRunIsSilent) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        // A separate engine per case lets the music setting be stored before the scene loads; the
        // fixture's own engine has already loaded its table in SetUp.
        Engine e(testing_support::fixtureConfig());
        e.settings().setInt("IsMusicOn", music);
        ASSERT_TRUE(e.scenes().loadSceneNow("minigame_table.json").empty());
        SceneObject* mg = named(e.world(), "Minigame_Coins");
        for (int i = 0; i < 600 && !mg->activeSelf(); ++i) e.runFrame(kDt);
        e.runFrame(kDt);
        auto* g = e.world().find("Minigame_Camera")->getComponent<GameManager4>();
        EXPECT_EQ(g->isMusicOn, music);
        g->StartGame();
        g->speed = 0.0f;
        auto* p = e.world().find("Player")->getComponent<PlayerController1>();
        for (int i = 0; i < 120 && !p->isGrounded; ++i) e.runFrame(kDt);
        p->OnClick();
        EXPECT_EQ(p->coins, 1);
        EXPECT_EQ(p->audio->isPlaying(), music == 1);
    }
}

TEST_F(MinigameTest, TheMusicSwitchFlippedWhileWaitingHoldsForTheRun) {
    open();
    ASSERT_EQ(gm->isMusicOn, 1);
    auto* button = engine.world().find("musicbutton")->getComponent<Button>();
    ASSERT_TRUE(button->click());
    // The fallback is 1, so a switch that stored nothing would fail here.
    EXPECT_EQ(engine.settings().getInt("IsMusicOn", 1), 0);
    PlayerController1* p = startStill();
    EXPECT_EQ(gm->isMusicOn, 0);
    p->OnClick();
    EXPECT_EQ(p->coins, 1);
    EXPECT_FALSE(p->audio->isPlaying()) << "the jump is silent";
}

TEST_F(MinigameTest, TheCrashShakesTheCameraAndPutsItBack) {
    open();
    startStill();
    SceneObject& cam = gm->object();
    const Vec3 home = cam.position();
    const Quat homeTurn = cam.rotation();
    gm->ShakeCamera();
    frames(1);
    EXPECT_GT(glm::distance(cam.position(), home), 0.0f);
    // The offset may reach 0.1 from the resting place; the small extra absorbs float rounding.
    EXPECT_LE(glm::distance(cam.position(), home), 0.1f + 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec4(cam.rotation().x, cam.rotation().y, cam.rotation().z, cam.rotation().w)), 1.0f, 1e-4f);
    const int took = until([&] { return gm->shakeIntensity <= 0.0f; }, 200);
    // One frame of the shake already ran above, so 49 more make up the 50.
    EXPECT_NEAR(took, 49, 2) << "about 50 frames";
    // The comparison is exact on purpose: the camera must return to its starting pose without any
    // leftover drift.
    EXPECT_EQ(cam.position(), home);
    EXPECT_EQ(cam.rotation(), homeTurn);
}

TEST_F(MinigameTest, TheNextRunOpensWaitingWithTheFigureBackAtItsPlace) {
    open();
    PlayerController1* p = startStill();
    const Vec3 place(0.0f, 0.82f, 0.0f);  // where the fixture puts the figure
    jumpAndLand(p);
    // Ends the run directly, without a crash or the wait for its clip, so the mini-game is hidden
    // at once.
    p->KillPlayer();
    EXPECT_FALSE(minigra->activeSelf());
    // the hole lets the ball go; the next ball into it opens the game again
    minigra->setActive(true);
    frames(2);
    EXPECT_TRUE(engine.world().find("StartButton")->activeSelf());
    EXPECT_EQ(engine.world().find("Player"), nullptr) << "the figure waits hidden for the start";
    const Vec3 disc = engine.world().find("CircleObject")->eulerAngles();
    frames(30);
    EXPECT_EQ(engine.world().find("CircleObject")->eulerAngles(), disc) << "the disc stands still while waiting";
    gm->StartGame();
    // p still points to the same figure as in the first run, which is active again after
    // StartGame.
    EXPECT_EQ(p->object().localPosition(), place) << "put back when the last run ended";
    EXPECT_EQ(p->coins, 0);
}

TEST(MenuManager, TheMusicSwitchIsStoredAndShown) {
    Engine engine;
    engine.settings().setInt("HighScore", 1234);
    // The object's name matters: onClick picks its action by name, as the ignored "other" below
    // shows.
    SceneObject* button = engine.world().createObject("musicbutton");
    auto* image = button->addComponent<Image>();
    auto* label = engine.world().createObject("Best")->addComponent<Text>();
    auto* menu = engine.world().createObject("Menu")->addComponent<minigame::MenuManager>();
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    menu->musicButton = button;
    // The lit choice comes first: entry 0 is shown while music is on, entry 1 while it is off.
    menu->musicSprites = {on, off};
    menu->highScoreText = label;
    engine.runFrame(kDt);
    EXPECT_EQ(menu->isMusicOn, 1) << "on when never stored";
    EXPECT_EQ(image->sprite, on);
    EXPECT_EQ(label->text, "1234");
    menu->onClick("other");
    EXPECT_EQ(menu->isMusicOn, 1);
    // Neither the default nor an unknown name writes the setting; the key first appears with the
    // real switch.
    EXPECT_FALSE(engine.settings().hasKey("IsMusicOn"));
    menu->onClick("musicbutton");
    EXPECT_EQ(engine.settings().getInt("IsMusicOn", 1), 0);
    EXPECT_EQ(image->sprite, off);
    menu->onClick("musicbutton");
    // The fallback is now 0, the opposite of the expected value, so only a stored 1 can pass.
    EXPECT_EQ(engine.settings().getInt("IsMusicOn", 0), 1);
    EXPECT_EQ(image->sprite, on);
}

}  // namespace
