// The wallet and the power-ups: a wallet equal to the price buys, one below is
// refused with nothing taken, the extra ball adds up, the free variants never
// touch the wallet, the second table's panel and the six coin piles.
#include <gtest/gtest.h>

#include "support/any_object.h"

#include <functional>
#include <string>
#include <vector>

#include "frontend/coin_counter.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;
using frontend::CoinCounter;

namespace {

// A coin scene started with a given balance, with short readers for the store, the labels and the
// objects the counter switches on and off.
struct Wallet {
    // The balance is written first, so the callback may add to it or replace it, and both come
    // before the load so that the counter starts with them. One frame is run so that labels and
    // piles are up to date when a test begins.
    explicit Wallet(int coins, const std::function<void(SettingsStore&)>& before = {}) {
        engine.settings().setInt("Coins", coins);
        if (before) before(engine.settings());
        const auto errors = engine.scenes().loadSceneNow("fe_coins.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        counter = engine.world().find("CoinCounter")->getComponent<CoinCounter>();
        frame();
    }
    void frame(float dt = 1.0f / 60.0f) { engine.runFrame(dt); }
    // Inactive objects too, which a search by name skips.
    SceneObject* object(const char* name) const { return test_support::anyObjectNamed(engine.world(), name); }
    // Takes the parents into account, so an object under a hidden panel counts as inactive, as
    // does one that does not exist.
    bool active(const char* name) const {
        SceneObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    int stored(const char* key) const { return engine.settings().getInt(key); }
    std::string text(const char* name) const { return engine.world().find(name)->getComponent<Text>()->text; }

    mutable Engine engine{testing_support::fixtureConfig()};
    CoinCounter* counter = nullptr;
};

TEST(CoinCounter, EachPowerUpBuysAtItsPriceAndIsRefusedOneCoinBelow) {
    struct Case {
        const char* item;
        // A pointer to the purchase method lets one loop drive all the items.
        void (CoinCounter::*buy)();
        int price;
        const char* key;
        int value;
        const char* buyButton;  // hidden after a purchase, with its "sold" marker shown
        const char* sold;
    };
    // The stored value is not always 1: the multiplier and the second table write 2. The extra
    // ball has no objects to swap because it can be bought again and again.
    const Case cases[] = {
        {"kickback", &CoinCounter::Kickbackstart, 20, "Kickback", 1, "Kickbackobj", "Kickbacksold"},
        {"multiplier", &CoinCounter::Multiplierstart, 30, "Multiplier", 2, "Multiplierobj", "Multipliersold"},
        {"ball saver", &CoinCounter::Ballsaverstart, 15, "Ballsaver", 1, "Ballsaverobj", "Ballsaversold"},
        {"extra ball", &CoinCounter::Extraballstart, 25, "Extraball", 1, nullptr, nullptr},
        {"second table", &CoinCounter::Level2start, 100, "Level2", 2, "Level2objbuy", "Level2obj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        {
            // Exactly the price, so a comparison that demanded more than the price would fail
            // here, and the wallet has to end at 0.
            Wallet w(c.price);
            (w.counter->*c.buy)();
            EXPECT_EQ(w.stored(c.key), c.value);
            EXPECT_EQ(w.stored("Coins"), 0);
            if (c.buyButton) {
                // Checked without running a frame: the purchase itself swaps the button for its
                // marker.
                EXPECT_FALSE(w.active(c.buyButton));
                EXPECT_TRUE(w.active(c.sold));
            }
            EXPECT_FALSE(w.active("Notenoughcoin"));
        }
        {
            // One coin short, for example 19 for the kickback. The key has to stay unset, which
            // reads as 0, and the wallet untouched.
            Wallet w(c.price - 1);
            (w.counter->*c.buy)();
            EXPECT_EQ(w.stored(c.key), 0);
            EXPECT_EQ(w.stored("Coins"), c.price - 1);
            if (c.buyButton) {
                EXPECT_TRUE(w.active(c.buyButton));
                EXPECT_FALSE(w.active(c.sold));
            }
            // The refusal shows for two seconds.
            w.frame();
            EXPECT_TRUE(w.active("Notenoughcoin"));
            // 125 frames are a little over two seconds, enough for the message to have gone.
            for (int i = 0; i < 60 * 2 + 5; ++i) w.frame();
            EXPECT_FALSE(w.active("Notenoughcoin"));
        }
    }
}

TEST(CoinCounter, RepeatedPurchasesAddTheExtraBallAndChargeEachTime) {
    Wallet w(100, [](SettingsStore& s) { s.setInt("Extraball", 1); });
    // The label shows one more than the stored count: 1 gives "+2", and 3 gives "+4" after two
    // purchases.
    EXPECT_EQ(w.text("Extraballilosc"), "+2");
    w.counter->Extraballstart();
    w.frame();
    w.counter->Extraballstart();
    w.frame();
    EXPECT_EQ(w.stored("Extraball"), 3);
    // Two extra balls at 25 take 100 down to 50. The two kickbacks below, at 20 each, leave 10.
    EXPECT_EQ(w.stored("Coins"), 50);
    EXPECT_EQ(w.text("Extraballilosc"), "+4");
    // The kickback twice writes the same value and charges twice.
    w.counter->Kickbackstart();
    w.frame();
    w.counter->Kickbackstart();
    w.frame();
    EXPECT_EQ(w.stored("Kickback"), 1);
    EXPECT_EQ(w.stored("Coins"), 10);
    EXPECT_EQ(w.text("Cointext"), "10");
}

TEST(CoinCounter, FreeVariantsGiveWithAnEmptyWalletAndNeverTouchIt) {
    Wallet w(0);
    w.counter->KickbackstartNocost();
    w.counter->MultiplierstartNocost();
    w.counter->BallsaverstartNocost();
    w.counter->ExtraballstartNocost();
    w.counter->ExtraballstartNocost();
    w.frame();
    EXPECT_EQ(w.stored("Kickback"), 1);
    EXPECT_EQ(w.stored("Multiplier"), 2);
    EXPECT_EQ(w.stored("Ballsaver"), 1);
    // Called twice, so the free extra ball adds up just as the paid one does.
    EXPECT_EQ(w.stored("Extraball"), 2);
    EXPECT_EQ(w.stored("Coins"), 0);
    EXPECT_FALSE(w.engine.settings().hasKey("Level2"));
    EXPECT_TRUE(w.active("Kickbacksold"));
    EXPECT_FALSE(w.active("Notenoughcoin"));
}

TEST(CoinCounter, ABoughtSecondTableShowsItsPanelOnTheFirstFrameAndPlayFollowsIt) {
    // The stored 2 is what a purchase writes, so the panel has to follow from the store alone,
    // with no purchase made in this run.
    Wallet bought(0, [](SettingsStore& s) { s.setInt("Level2", 2); });
    EXPECT_FALSE(bought.active("Level2objbuy"));
    EXPECT_TRUE(bought.active("Level2obj"));

    // Not bought: Play goes while the second table is on show.
    Wallet w(0);
    EXPECT_TRUE(w.active("Play"));
    w.object("Level2")->setActive(true);
    // Play is brought into line during a frame, so one has to run after each switch of the panel.
    w.frame();
    EXPECT_FALSE(w.active("Play"));
    w.object("Level2")->setActive(false);
    w.frame();
    EXPECT_TRUE(w.active("Play"));
}

TEST(CoinCounter, TheCoinPilesGrowWithTheWallet) {
    struct Case {
        int coins;
        int piles;
    };
    // The values sit on the steps: 9 coins are still one pile and 10 make two, 79 are still five
    // and 80 make six.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{39, 3}, Case{60, 5}, Case{79, 5}, Case{80, 6}}) {
        SCOPED_TRACE(c.coins);
        Wallet w(c.coins);
        const char* piles[] = {"coin0", "coin1", "coin2", "coin3", "coin4", "coin5"};
        // Piles fill from coin0 upwards without gaps: 39 coins show coin0 to coin2 and leave the
        // other three hidden.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.active(piles[i]), i < c.piles) << piles[i];
        EXPECT_EQ(w.text("Cointext"), std::to_string(c.coins));
    }
}

}  // namespace
