// The item store: browsing stops at the ends, a locked ball keeps the old
// selection until it is bought, the browsed item's price, the refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/item_shop.h"
#include "frontend/texture_chooser.h"
#include "platform/engine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;
using frontend::ItemShop;

namespace {

// The shop tests write the settings, load a fixture scene and call the shop's button methods
// directly, then read the outcome from the settings and from which objects are active. The browsed
// number and the selected number are separate keys: a button call moves the first, and a later
// frame carries it to the second once the item is unlocked. That is why frames stand between a
// call and some of its checks. The texture chooser's test builds its own small world and covers
// the use of the stored outfit number on a renderer.
struct Shop {
    explicit Shop(int coins, const std::function<void(SettingsStore&)>& before = {}) {
        // Coins and the caller's own values go in before the scene loads, so the shop finds them
        // when it starts.
        engine.settings().setInt("Coins", coins);
        if (before) before(engine.settings());
        const auto errors = engine.scenes().loadSceneNow("fe_shop.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        for (SceneObject* o : engine.world().objects())
            if (o->name() == "ItemShop") shop = o->getComponent<ItemShop>();
        frame();
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    // Reads the object's own flag, whatever its parents are. An unknown name is recorded as a
    // failure, so a misspelt one cannot satisfy an EXPECT_FALSE unnoticed.
    bool active(const std::string& name) const {
        for (SceneObject* o : engine.world().objects())
            if (o->name() == name) return o->activeSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    int stored(const std::string& key) const { return engine.settings().getInt(key); }

    mutable Engine engine{testing_support::fixtureConfig()};
    ItemShop* shop = nullptr;
};

TEST(ItemShop, BrowsingStopsAtTheEndsAndShowsOnlyTheBrowsedBall) {
    Shop s(0);
    ASSERT_NE(s.shop, nullptr);
    EXPECT_TRUE(s.active("Ball0"));
    s.shop->Previouskulka();  // at the start: stays
    EXPECT_EQ(s.stored("Numrekulki"), 0);
    EXPECT_TRUE(s.active("Ball0"));
    // Five steps from ball 0 reach ball 5, the last of six.
    for (int i = 0; i < 5; ++i) {
        s.shop->Nextkulka();
        s.frame();
    }
    EXPECT_EQ(s.stored("Numrekulki"), 5);
    s.shop->Nextkulka();  // the last: the same number again, still shown
    EXPECT_EQ(s.stored("Numrekulki"), 5);
    EXPECT_TRUE(s.active("Ball5"));
    EXPECT_FALSE(s.active("Ball4"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.active("Ball" + std::to_string(i)));
}

TEST(ItemShop, ALockedBallKeepsTheSelectionUntilBoughtAtExactlyItsPrice) {
    Shop s(20);
    s.shop->Nextkulka();
    s.shop->Nextkulka();  // ball 2, locked, price 20
    s.frame();
    // Browsing has moved to ball 2, but the selection stays on ball 0 while ball 2 is locked.
    EXPECT_EQ(s.stored("Wybranakulka"), 0);
    s.shop->Kupkulke2();
    // 20 coins less the price of 20. The payment and the purchase flag are settled within the
    // call; the lock and the selection follow in later frames.
    EXPECT_EQ(s.stored("Coins"), 0);
    EXPECT_EQ(s.stored("KupionaKulka2"), 1);
    s.frame();  // the lock goes, then the next frame selects it
    s.frame();
    EXPECT_FALSE(s.active("LockBall2"));
    EXPECT_EQ(s.stored("Wybranakulka"), 2);
}

TEST(ItemShop, OneCoinBelowTheBrowsedPriceIsRefusedWithNothingTaken) {
    // One below the price of 25, to test the boundary from the refusing side.
    Shop s(24);
    s.shop->Nextstroj();
    s.shop->Nextstroj();  // outfit 2 costs 25, whatever the button
    s.frame();
    // The button of outfit 1 is pressed while outfit 2 is browsed. The price of the browsed one
    // counts, so 24 coins are refused.
    s.shop->KupStroj1();
    EXPECT_EQ(s.stored("Coins"), 24);
    EXPECT_EQ(s.stored("KupionyStroj1"), 0);
    s.frame();
    EXPECT_TRUE(s.active("Notenoughcoin"));
    EXPECT_EQ(s.stored("Wybranystroj"), 0);
    // 125 frames are a little over two seconds, enough for the notice to go away by itself.
    for (int i = 0; i < 125; ++i) s.frame();
    EXPECT_FALSE(s.active("Notenoughcoin"));
}

TEST(ItemShop, TheShopOpensOnTheStoredSelection) {
    Shop s(0, [](SettingsStore& st) {
        // Browsed and selected number are set alike, and the purchase flag marks ball 3 as owned,
        // so the shop has no reason to move away from it.
        st.setInt("Wybranakulka", 3);
        st.setInt("Numrekulki", 3);
        st.setInt("KupionaKulka3", 1);
    });
    EXPECT_TRUE(s.active("Ball3"));
    EXPECT_EQ(s.shop->maxkulki, 5);
    s.frame();
    EXPECT_FALSE(s.active("LockBall3"));
    EXPECT_EQ(s.stored("Wybranakulka"), 3);
}

}  // namespace

namespace {

TEST(TextureChooser, TheStoredOutfitDressesTheToyAndOtherValuesLeaveItAsAuthored) {
    struct Case {
        bool stored;
        int value;
        int expected;  // -1: the toy keeps its own texture
    };
    // Without a stored value the toy wears outfit 0. The values 4 and -1 lie just outside the four
    // outfits, one on each side.
    for (const Case c : {Case{false, 0, 0}, Case{true, 2, 2}, Case{true, 3, 3}, Case{true, 4, -1}, Case{true, -1, -1}}) {
        SCOPED_TRACE(c.value);
        // A new engine for each case, so no stored outfit carries over.
        Engine e;
        if (c.stored) e.settings().setInt("Wybranystroj", c.value);
        SceneObject* toy = e.world().createObject("Pirate");
        auto* renderer = toy->addComponent<MeshRenderer>();
        auto original = Texture::solid(1, 1, Color(1.0f));
        auto shared = Material::create();
        shared->setMainTexture(original);
        renderer->setSharedMaterial(shared);
        auto* chooser = e.world().createObject("Chooser")->addComponent<frontend::TextureChooser>();
        chooser->Zabawka = toy;
        std::shared_ptr<Texture> outfits[4];
        // Each outfit is a texture object of its own; the checks below compare pointers, not
        // pixels.
        for (int i = 0; i < 4; ++i) outfits[i] = Texture::solid(1, 1, Color(0.2f * float(i), 0, 0, 1));
        chooser->texture0 = outfits[0], chooser->texture1 = outfits[1];
        chooser->texture2 = outfits[2], chooser->texture3 = outfits[3];
        e.runFrame(0.01f);
        if (c.expected < 0) {
            // No instance means the renderer still uses the shared material itself, untouched.
            EXPECT_FALSE(renderer->hasMaterialInstance());
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), original);
        } else {
            // The renderer now gives a material with the outfit while `shared` keeps its texture,
            // so the outfit went to a separate material and other users of the shared one are not
            // dressed too.
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), outfits[c.expected]);
            EXPECT_EQ(shared->mainTexture(), original) << "the shared material is left alone";
        }
    }
}

}  // namespace
