// Adverts in the front end: the service's card and its three results, the two
// interstitials on the advert counter, the rewarded advert's reward (unlock,
// coins or exactly one power-up) and the bonus button's 35-second countdown.
#include <gtest/gtest.h>

#include "support/any_object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "frontend/next_reward.h"
#include "frontend/ui_buttons.h"
#include "platform/ads/advertising.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;
using frontend::MainMenu;
using frontend::UIButtons;
using Result = Advertising::ShowResult;

namespace {

// The fixture front end (three tables, the second locked) with a bonus button,
// its countdown and a coin counter for the power-up reward.
struct Front {
    // The callback writes to the store before the scene loads, so components that read their
    // settings on start already see its values. The observer is attached after loading, so events
    // sent during the load are not recorded, while those of the first frame are. It captures this,
    // so a Front has to stay where it was built.
    explicit Front(const std::function<void(SettingsStore&)>& before = {}) {
        if (before) before(engine.settings());
        engine.scenes().setBuildList({"fe_adverts.json", "scene_basic.json", "scene_basic.json"});
        const auto errors = engine.scenes().loadSceneNow("fe_adverts.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        menu = engine.world().find("ScrollMenu_Manager")->getComponent<MainMenu>();
        buttons = engine.world().find("UIButtons")->getComponent<UIButtons>();
        engine.events().setObserver([this](const nlohmann::json& e) { events.push_back(e); });
        frame();
    }
    void frame(float dt = 1.0f / 60.0f) { engine.runFrame(dt); }
    // Rounds to the nearest whole frame: 0.2 seconds gives 12.5, cut to 12 frames. Without the
    // added half, a product just under a whole number would lose a frame.
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) frame();
    }
    // Inactive objects too, which a search by name skips.
    SceneObject* object(const char* name) const { return test_support::anyObjectNamed(engine.world(), name); }
    // Reads the object's own flag and ignores its parents. A missing object counts as inactive, so
    // an expectation of false also passes for a name the scene does not have.
    bool active(const char* name) const {
        SceneObject* o = object(name);
        return o && o->activeSelf();
    }
    int stored(const char* key) const { return engine.settings().getInt(key); }
    // Counts since the observer was attached. The event name is tested first because the JSON
    // library's const operator[] needs the key to exist, and other events need not carry a
    // placement.
    int shown(const char* placement) const {
        int n = 0;
        for (const auto& e : events)
            if (e["event"] == "advert_shown" && e["placement"] == placement) ++n;
        return n;
    }
    std::vector<std::string> results() const {
        std::vector<std::string> r;
        for (const auto& e : events)
            if (e["event"] == "advert_result") r.push_back(e["result"]);
        return r;
    }
    // Selects the locked second table.
    void onLockedTable() {
        // From a fresh store the first table is selected, so one step lands on index 1. The frame
        // lets the menu catch up before a test looks at its objects.
        buttons->NextScene();
        frame();
    }

    // Mutable so that the const helpers above can reach the world and the settings through it.
    mutable Engine engine{testing_support::fixtureConfig()};
    MainMenu* menu = nullptr;
    UIButtons* buttons = nullptr;
    std::vector<nlohmann::json> events;
};

TEST(Advertising, TheCardStaysItsSecondsAndReportsOnTheMainThreadInTheNextFrame) {
    Engine engine(testing_support::fixtureConfig());
    Advertising& ads = advertising();
    ads.setCardSeconds(1.0f);
    std::vector<std::string> got;
    // Keeps a reference to got, which therefore has to outlive every card shown in this test.
    auto record = [&got](Result r) { got.push_back(Advertising::name(r)); };

    ads.show("rewardedVideo", record);
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));  // one card at a time
    // 55 frames are about 0.92 seconds, short of the one-second card. The 8 that follow bring it
    // to 1.05, so the check does not hang on the exact frame of the change.
    for (int i = 0; i < 55; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(ads.showing());
    for (int i = 0; i < 8; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(got, std::vector<std::string>{"finished"});
    EXPECT_FALSE(ads.showing());

    // Skipped: the control closes it; nothing is reported within the call.
    ads.show("rewardedVideo", record);
    // Skipping closes the card but leaves the report for the next frame, so the list still holds
    // one entry right after the call.
    ads.skip();
    EXPECT_EQ(got.size(), 1u);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(got.back(), "skipped");

    // Not ready: no card, a failure the next frame.
    ads.setReady("rewardedVideo", false);
    // Readiness is kept per placement: switching off the rewarded one leaves the default one
    // ready.
    EXPECT_TRUE(ads.isReady());
    ads.show("rewardedVideo", record);
    EXPECT_FALSE(ads.showing());
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(got.back(), "failed");

    // A forced result ends every card so.
    ads.setForcedResult(Result::Skipped);
    // The rewarded placement is still switched off from the step above, so this card uses the
    // empty one. Nobody skips it: it runs its full second within 62 frames, and the forced result
    // replaces the usual "finished".
    ads.show({}, record);
    for (int i = 0; i < 62; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(got.back(), "skipped");
    EXPECT_EQ(got.size(), 4u);
}

TEST(Adverts, TheTwoInterstitialsFollowTheAdvertCounter) {
    struct Case {
        int counter;
        bool onPlay, onQuit;
    };
    // The edge lies between 1 and 2. At 0 neither button shows an advert, at 1 only quitting does,
    // and at 2 and 5 only playing does.
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{5, true, false}}) {
        SCOPED_TRACE(c.counter);
        {
            // Each button gets a front end of its own, so a card left open by Play cannot stop the
            // one for Quit.
            Front f([&c](SettingsStore& s) { s.setInt("Licznikdoreklamy", c.counter); });
            f.buttons->ShowDefaultAd();
            // Compares two truth values: exactly one advert has to be shown when one is expected,
            // and when none is, a count of 1 fails.
            EXPECT_EQ(f.shown("default") == 1, c.onPlay);
            EXPECT_EQ(advertising().showing(), c.onPlay);
        }
        {
            Front f([&c](SettingsStore& s) { s.setInt("Licznikdoreklamy", c.counter); });
            f.buttons->ShowDefaultAdQuit();
            EXPECT_EQ(f.shown("default") == 1, c.onQuit);
        }
    }
    // Not ready: nothing is shown.
    Front f([](SettingsStore& s) { s.setInt("Licznikdoreklamy", 2); });
    // The counter of 2 would show an advert on Play, as the table above proves, so readiness is
    // what holds it back here.
    advertising().setReady(false);
    f.buttons->ShowDefaultAd();
    EXPECT_EQ(f.shown("default"), 0);
    EXPECT_FALSE(advertising().showing());
}

TEST(Adverts, AFinishedRewardedAdvertWithCoinsPaysAndUnlocksTheTable) {
    Front f([](SettingsStore& s) { s.setInt("Coins", 7); });
    // Type 1 pays 50 coins and unlocks the table on show, so the 7 coins stored above become 57.
    // Type 2 gives a power-up instead.
    f.buttons->rewardtype = 1;
    f.onLockedTable();
    ASSERT_EQ(f.menu->CurrentScene, 1);
    EXPECT_TRUE(f.active("ButtonLock"));
    f.buttons->Unlock_A_Lock();  // Play on the locked table asks for the advert
    // The bonus button goes as soon as the advert is asked for, while the card is still up.
    EXPECT_FALSE(f.active("Bonus_Button"));
    EXPECT_TRUE(advertising().showing());
    // The extra tenth of a second is six frames, room for the result that arrives after the card
    // has closed.
    f.frames(advertising().cardSeconds() + 0.1f);
    EXPECT_EQ(f.results(), std::vector<std::string>{"finished"});
    EXPECT_EQ(f.stored("Coins"), 57);
    EXPECT_EQ(f.engine.settings().getString("TableB_Lock"), "Unlocked");
    EXPECT_FALSE(f.active("ButtonLock"));
    EXPECT_TRUE(f.menu->isUnlocked(1));
}

TEST(Adverts, ASkippedOrFailedRewardedAdvertPaysNothingAndLeavesTheButtonAway) {
    for (const Result r : {Result::Skipped, Result::Failed}) {
        SCOPED_TRACE(Advertising::name(r));
        Front f([](SettingsStore& s) { s.setInt("Coins", 7); });
        f.buttons->rewardtype = 1;
        f.onLockedTable();
        advertising().setForcedResult(r);
        f.buttons->ShowRewardedAd();
        f.frames(advertising().cardSeconds() + 0.1f);
        EXPECT_EQ(f.results(), std::vector<std::string>{Advertising::name(r)});
        EXPECT_EQ(f.stored("Coins"), 7);
        // Looks for the key itself, because a lock entry with any value would mean the reward code
        // had run.
        EXPECT_FALSE(f.engine.settings().hasKey("TableB_Lock"));
        EXPECT_TRUE(f.active("ButtonLock"));
        EXPECT_FALSE(f.active("Bonus_Button"));
    }
    // Not ready: only the log; the button still goes.
    Front f;
    advertising().setReady("rewardedVideo", false);
    f.buttons->ShowRewardedAd();
    f.frame();
    EXPECT_EQ(f.shown("rewardedVideo"), 0);
    EXPECT_TRUE(f.results().empty());
    EXPECT_FALSE(f.active("Bonus_Button"));
}

TEST(Adverts, ThePowerUpRewardGrantsExactlyOneChosenByTheSelector) {
    const char* keys[] = {"Extraball", "Kickback", "Multiplier", "Ballsaver"};
    for (int pick = 1; pick <= 4; ++pick) {
        SCOPED_TRACE(pick);
        Front f;
        f.buttons->rewardtype = 2;
        // No frame may run between this line and the reward, since each frame moves the selector
        // on. Pick 3 has to grant keys[2], the multiplier, and nothing else.
        f.buttons->randomtimer = pick;
        f.buttons->F_Reward();
        int granted = 0;
        for (int k = 0; k < 4; ++k) {
            const bool has = f.stored(keys[k]) > 0;
            granted += has ? 1 : 0;
            EXPECT_EQ(has, k == pick - 1) << keys[k];
        }
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(f.stored("Coins"), 0);
    }
    // The selector cycles 1 to 4, a step a frame.
    Front f;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        f.frame();
        seen.push_back(f.buttons->randomtimer);
    }
    const int first = seen[0];
    // The first value is taken as found, because the fixture has already run a frame. Starting
    // from 3, the formula gives 3, then 3 % 4 + 1 = 4, then 4 % 4 + 1 = 1.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], (first - 1 + static_cast<int>(i)) % 4 + 1);
}

TEST(Adverts, ARewardWithoutTheMainMenuStillPays) {
    Front f([](SettingsStore& s) { s.setInt("Coins", 1); });
    // Without the menu there is no table to unlock, so the 50 coins are still added to the 1
    // stored and no lock entry is written.
    f.buttons->obj_MainMenu = nullptr;
    f.buttons->rewardtype = 1;
    f.buttons->HandleShowResult(Result::Finished);
    EXPECT_EQ(f.stored("Coins"), 51);
    EXPECT_FALSE(f.engine.settings().hasKey("TableB_Lock"));
}

TEST(NextReward, TheCountdownRunsOnlyWhileTheButtonIsAwayAndRestartsAt35) {
    Front f;
    auto* next = f.engine.world().find("NextReward")->getComponent<frontend::NextReward>();
    auto text = [&f] { return f.engine.world().find("Timetext")->getComponent<Text>()->text; };
    EXPECT_FALSE(f.active("Rewardtext"));
    f.frames(10.0f);  // present: no countdown
    EXPECT_FLOAT_EQ(next->Timeleft, 35.0f);
    EXPECT_EQ(text(), "in 35s");

    f.object("Bonus_Button")->setActive(false);
    f.frames(20.0f);
    EXPECT_TRUE(f.active("Rewardtext"));
    // 35 less 20 seconds. The tolerance covers the rounding that builds up over 1200 added frame
    // times.
    EXPECT_NEAR(next->Timeleft, 15.0f, 0.05f);
    EXPECT_EQ(text(), "in 15s");
    // 894 frames leave about a tenth of a second, so the button is still away. The next 12 frames
    // pass zero and bring it back.
    f.frames(14.9f);
    EXPECT_FALSE(f.active("Bonus_Button"));
    f.frames(0.2f);
    EXPECT_TRUE(f.active("Bonus_Button"));
    EXPECT_FALSE(f.active("Rewardtext"));
    EXPECT_FLOAT_EQ(next->Timeleft, 35.0f);
    // With the button back the countdown has to rest at its full value, not start on another
    // round.
    f.frames(5.0f);
    EXPECT_FLOAT_EQ(next->Timeleft, 35.0f);
}

}  // namespace
