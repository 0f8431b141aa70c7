/*
 * Runs a shop whose balance and purchases live in the settings store. Each update copies the
 * balance and the Level2 value from the store into fields and refreshes the labels, coin piles and
 * Level2 objects from them. The purchase operations all go through buy, which checks the price,
 * has give record the item, takes the coins, then plays a sound and reports an event. The display
 * is not touched for the new balance there; it follows on the next update.
 */
#include "frontend/coin_counter.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"

namespace frontend {

namespace {

void setActive(const platform::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

bool active(const platform::ObjectRef& o) { return o && o->activeInHierarchy(); }

// Indexed by the numeric value of Item without a range check, so the order here must match the
// enum and a new item needs its key added. The same strings are the store keys give writes and the
// item names in events.
const char* keyOf(int item) {
    static const char* const keys[] = {"Kickback", "Multiplier", "Ballsaver", "Extraball", "Level2"};
    return keys[item];
}

}  // namespace

void CoinCounter::onStart() { sound_ = object().getComponent<platform::AudioSource>(); }

void CoinCounter::onUpdate() {
    platform::SettingsStore& store = settings();
    // The label shows one more than the stored count: 2 stored reads "+3", and nothing stored
    // reads "+1".
    if (Extraballilosc) Extraballilosc->text = "+" + std::to_string(store.getInt("Extraball") + 1);
    Coins = store.getInt("Coins", 0);
    if (Cointext) Cointext->text = std::to_string(Coins);
    level2 = store.getInt("Level2", 0);
    // Any value above 0 counts as bought; give stores 2. Testing the stored value on each update
    // also restores the bought look after a restart.
    if (level2 > 0) {
        setActive(Level2objbuy, false);
        setActive(Level2obj, true);
    }
    // No Play while the second table is on show and not yet bought.
    if (Level2objbuy && Level2) setActive(Play, !(active(Level2objbuy) && active(Level2)));
    // The piles add up: each one whose threshold is reached is shown, not just the highest.
    // kPileThresholds sets the loop's length, so it must not have more entries than this list.
    const platform::ObjectRef* piles[] = {&coin0, &coin1, &coin2, &coin3, &coin4, &coin5};
    for (size_t i = 0; i < kPileThresholds.size(); ++i) setActive(*piles[i], Coins >= kPileThresholds[i]);
}

// A free purchase skips both the balance test and the payment, so it cannot be refused. Otherwise
// the exact price is enough: with a price of 50, a balance of 50 buys and 49 is refused. A refusal
// leaves the store as it was and only gives the sound, the message and the event.
void CoinCounter::buy(Item item, int price, bool free) {
    const char* key = keyOf(static_cast<int>(item));
    platform::EventLog& events = engine().events();
    if (!free && Coins < price) {
        play(notenough);
        startRoutine(Notcoin(), "Notcoin");
        if (events.wanted()) events.emit("purchase_refused", {{"item", key}, {"price", price}, {"coins", Coins}});
        return;
    }
    give(item);
    if (!free) settings().setInt("Coins", settings().getInt("Coins") - price);
    play(bought);
    // Runs after the payment and reads the store again, so the event carries the new state: 120
    // coins less a price of 50 are reported as 70.
    if (events.wanted())
        events.emit("purchase", {{"item", key},
                                 {"price", free ? 0 : price},
                                 {"value", settings().getInt(key)},
                                 {"coins", settings().getInt("Coins")}});
}

// Records the item without looking at price or balance, which are buy's concern. Kickback,
// Multiplier and Ballsaver overwrite the stored value, so getting one twice does not add up;
// Extraball adds to it, so 1 stored and an Extraball of 2 make 3. It is also the one item with no
// object to switch, as it can be bought again.
void CoinCounter::give(Item item) {
    platform::SettingsStore& store = settings();
    switch (item) {
        case Item::Kickback:
            store.setInt("Kickback", Kickback);
            setActive(Kickbackobj, false);
            setActive(Kickbacksold, true);
            break;
        case Item::Multiplier:
            store.setInt("Multiplier", Multiplier);
            setActive(Multiplierobj, false);
            setActive(Multipliersold, true);
            break;
        case Item::Ballsaver:
            store.setInt("Ballsaver", Ballsaver);
            setActive(Ballsaverobj, false);
            setActive(Ballsaversold, true);
            break;
        case Item::Extraball:
            store.setInt("Extraball", store.getInt("Extraball") + Extraball);
            break;
        case Item::Level2:
            store.setInt("Level2", 2);
            setActive(Level2objbuy, false);
            setActive(Level2obj, true);
            break;
    }
}

// Looks the source up again when none is held, so a sound can still play if onStart found none or
// has not run yet. Without a clip or a source it does nothing.
void CoinCounter::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (!sound_) sound_ = object().getComponent<platform::AudioSource>();
    if (clip && sound_) sound_->playOneShot(clip, 0.7f);
}

void CoinCounter::Kickbackstart() { buy(Item::Kickback, kickbackcost, false); }
void CoinCounter::Multiplierstart() { buy(Item::Multiplier, multipliercost, false); }
void CoinCounter::Ballsaverstart() { buy(Item::Ballsaver, ballsavercost, false); }
void CoinCounter::Extraballstart() { buy(Item::Extraball, extraballcost, false); }
void CoinCounter::Level2start() { buy(Item::Level2, level2cost, false); }
// The free variants hand over the same items as the paid ones, through the same path, so they also
// play the bought sound and emit a purchase event, with price 0.
void CoinCounter::KickbackstartNocost() { buy(Item::Kickback, 0, true); }
void CoinCounter::MultiplierstartNocost() { buy(Item::Multiplier, 0, true); }
void CoinCounter::BallsaverstartNocost() { buy(Item::Ballsaver, 0, true); }
void CoinCounter::ExtraballstartNocost() { buy(Item::Extraball, 0, true); }

// The message object stays active across the two-second wait; buy starts this as a routine so that
// the refusal itself returns at once.
platform::Routine CoinCounter::Notcoin() {
    setActive(Notenoughcoin, true);
    co_await platform::WaitForSeconds{2.0f};
    setActive(Notenoughcoin, false);
}

// sound_ is left out because it is looked up on the object at run time. Coins and level2 are
// registered, but each update overwrites them from the store, so a value set here does not last.
PLATFORM_REGISTER(CoinCounter) {
    b.field("Coins", &CoinCounter::Coins);
    b.field("Kickback", &CoinCounter::Kickback);
    b.field("kickbackcost", &CoinCounter::kickbackcost);
    b.field("Multiplier", &CoinCounter::Multiplier);
    b.field("multipliercost", &CoinCounter::multipliercost);
    b.field("Extraball", &CoinCounter::Extraball);
    b.field("extraballcost", &CoinCounter::extraballcost);
    b.field("Ballsaver", &CoinCounter::Ballsaver);
    b.field("ballsavercost", &CoinCounter::ballsavercost);
    b.field("level2", &CoinCounter::level2);
    b.field("level2cost", &CoinCounter::level2cost);
    b.field("Kickbackobj", &CoinCounter::Kickbackobj);
    b.field("Multiplierobj", &CoinCounter::Multiplierobj);
    b.field("Ballsaverobj", &CoinCounter::Ballsaverobj);
    b.field("Kickbacksold", &CoinCounter::Kickbacksold);
    b.field("Multipliersold", &CoinCounter::Multipliersold);
    b.field("Ballsaversold", &CoinCounter::Ballsaversold);
    b.field("Level2obj", &CoinCounter::Level2obj);
    b.field("Level2objbuy", &CoinCounter::Level2objbuy);
    b.field("Level2", &CoinCounter::Level2);
    b.field("Play", &CoinCounter::Play);
    b.field("Notenoughcoin", &CoinCounter::Notenoughcoin);
    b.field("Extraballilosc", &CoinCounter::Extraballilosc);
    b.field("coin0", &CoinCounter::coin0);
    b.field("coin1", &CoinCounter::coin1);
    b.field("coin2", &CoinCounter::coin2);
    b.field("coin3", &CoinCounter::coin3);
    b.field("coin4", &CoinCounter::coin4);
    b.field("coin5", &CoinCounter::coin5);
    b.field("Cointext", &CoinCounter::Cointext);
    b.field("bought", &CoinCounter::bought);
    b.field("notenough", &CoinCounter::notenough);
    b.op("Kickbackstart", &CoinCounter::Kickbackstart);
    b.op("Multiplierstart", &CoinCounter::Multiplierstart);
    b.op("Ballsaverstart", &CoinCounter::Ballsaverstart);
    b.op("Extraballstart", &CoinCounter::Extraballstart);
    b.op("Level2start", &CoinCounter::Level2start);
    b.op("KickbackstartNocost", &CoinCounter::KickbackstartNocost);
    b.op("MultiplierstartNocost", &CoinCounter::MultiplierstartNocost);
    b.op("BallsaverstartNocost", &CoinCounter::BallsaverstartNocost);
    b.op("ExtraballstartNocost", &CoinCounter::ExtraballstartNocost);
    b.op("Notcoin", &CoinCounter::Notcoin);
}

}  // namespace frontend
