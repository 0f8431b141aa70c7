/*
 * Runs two browsed lists, balls and outfits, through the same browse and buy code. The settings
 * are the shared state: browse writes the browsed number, buy writes the coins and the ownership,
 * and onUpdate reads them back every frame, takes down the locks of owned items and records the
 * browsed item as the selection once its lock is off. The numbers and Coins held here are
 * therefore copies, and a change made only to them is lost at the next update.
 */
#include "frontend/item_shop.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace frontend {

namespace {

// Gives null for a number outside the list, so callers can pass a neighbour such as -1 or an item
// that has no lock entry.
platform::SceneObject* at(const std::vector<platform::ObjectRef>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void setActive(const std::vector<platform::ObjectRef>& list, int i, bool on) {
    if (platform::SceneObject* o = at(list, i)) o->setActive(on);
}

}  // namespace

// One browsed range: the balls or the outfits.
struct ItemShop::Range {
    // References, not copies: browse changes the shop's own number through this short-lived
    // bundle.
    std::vector<platform::ObjectRef>& items;
    int& number;
    int& min;
    int& max;
    const char* key;
};

void ItemShop::onStart() {
    sound_ = object().getComponent<platform::AudioSource>();
    platform::SettingsStore& store = settings();
    Wybranakulka = numerkulki = store.getInt("Wybranakulka", 0);
    // The last valid index. An empty list gives -1, which no number from zero up is below, so Next
    // cannot move.
    maxkulki = static_cast<int>(kulki.size()) - 1;
    minkulki = std::clamp(minkulki, 0, static_cast<int>(kulki.size()));
    setActive(kulki, numerkulki, true);
    Wybranystroj = numerstroju = store.getInt("Wybranystroj", 0);
    maxstroje = static_cast<int>(stroje.size()) - 1;
    minstroje = std::clamp(minstroje, 0, static_cast<int>(stroje.size()));
    setActive(stroje, numerstroju, true);
}

void ItemShop::onUpdate() {
    platform::SettingsStore& store = settings();
    Coins = store.getInt("Coins");
    numerkulki = store.getInt("Numrekulki", 0);
    platform::SceneObject* ballLock = at(LokGuzikKula, numerkulki);
    // A ball can be selected when its lock is inactive or when it has no lock entry at all. While
    // the lock is up, Wybranakulka keeps the last selection.
    if (!(ballLock && ballLock->activeSelf())) {
        Wybranakulka = numerkulki;
        store.setInt("Wybranakulka", Wybranakulka);
    }
    numerstroju = store.getInt("Numerstroju", 0);
    platform::SceneObject* outfitLock = at(LokGuzikStroje, numerstroju);
    if (!(outfitLock && outfitLock->activeSelf())) {
        Wybranystroj = numerstroju;
        store.setInt("Wybranystroj", Wybranystroj);
    }
    // Runs after the selection test, so a ball bought while browsed is unlocked in this pass and
    // selected in the next update. Number 0 has no ownership key here.
    for (int k = 1; k <= 5; ++k)
        if (store.getInt("KupionaKulka" + std::to_string(k)) == 1) setActive(LokGuzikKula, k, false);
    for (int k = 1; k <= 3; ++k)
        if (store.getInt("KupionyStroj" + std::to_string(k)) == 1) setActive(LokGuzikStroje, k, false);
}

void ItemShop::browse(Range r, int step) {
    if (step > 0 && r.number < r.max) ++r.number;
    if (step < 0 && r.min < r.number) --r.number;
    settings().setInt(r.key, r.number);
    // The item stepped away from is number - step: going from 2 to 3 shows 3 and hides 2. At the
    // last of five items Next leaves the number at 4, so 4 stays shown.
    setActive(r.items, r.number, true);
    setActive(r.items, r.number - step, false);
}

void ItemShop::Nextkulka() { browse({kulki, numerkulki, minkulki, maxkulki, "Numrekulki"}, 1); }
void ItemShop::Previouskulka() { browse({kulki, numerkulki, minkulki, maxkulki, "Numrekulki"}, -1); }
void ItemShop::Nextstroj() { browse({stroje, numerstroju, minstroje, maxstroje, "Numerstroju"}, 1); }
void ItemShop::Previousstroj() { browse({stroje, numerstroju, minstroje, maxstroje, "Numerstroju"}, -1); }

void ItemShop::buy(const std::vector<int>& prices, int browsed, const std::string& key) {
    // The browsed item's price, whatever the button's number.
    const int price = browsed >= 0 && browsed < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(browsed)] : 0;
    if (!sound_) sound_ = object().getComponent<platform::AudioSource>();
    platform::EventLog& events = engine().events();
    // Coins is the copy from the last onUpdate, while the charge below works on the stored value.
    // A price equal to the wallet is accepted.
    if (Coins < price) {
        if (notenough && sound_) sound_->playOneShot(notenough, 0.7f);
        startRoutine(Notcoin(), "Notcoin");
        if (events.wanted()) events.emit("purchase_refused", {{"item", key}, {"price", price}, {"coins", Coins}});
        return;
    }
    settings().setInt("Coins", settings().getInt("Coins") - price);
    if (bought && sound_) sound_->playOneShot(bought, 0.7f);
    // This 1 is what onUpdate looks for when it takes the lock down.
    settings().setInt(key, 1);
    if (events.wanted())
        events.emit("purchase", {{"item", key}, {"price", price}, {"value", 1}, {"coins", settings().getInt("Coins")}});
}

void ItemShop::Kupkulke(int n) { buy(cenakulki, numerkulki, "KupionaKulka" + std::to_string(n)); }
void ItemShop::KupStroj(int n) { buy(cenastroju, numerstroju, "KupionyStroj" + std::to_string(n)); }

platform::Routine ItemShop::Notcoin() {
    if (Notenoughcoin) Notenoughcoin->setActive(true);
    // The routine gives up control here, so the notice stays for two seconds while frames go on.
    co_await platform::WaitForSeconds{2.0f};
    if (Notenoughcoin) Notenoughcoin->setActive(false);
}

PLATFORM_REGISTER(ItemShop) {
    b.field("kulki", &ItemShop::kulki);
    b.field("LokGuzikKula", &ItemShop::LokGuzikKula);
    b.field("cenakulki", &ItemShop::cenakulki);
    b.field("numerkulki", &ItemShop::numerkulki);
    b.field("minkulki", &ItemShop::minkulki);
    b.field("maxkulki", &ItemShop::maxkulki);
    b.field("Wybranakulka", &ItemShop::Wybranakulka);
    b.field("stroje", &ItemShop::stroje);
    b.field("LokGuzikStroje", &ItemShop::LokGuzikStroje);
    b.field("cenastroju", &ItemShop::cenastroju);
    b.field("numerstroju", &ItemShop::numerstroju);
    b.field("minstroje", &ItemShop::minstroje);
    b.field("maxstroje", &ItemShop::maxstroje);
    b.field("Wybranystroj", &ItemShop::Wybranystroj);
    b.field("Coins", &ItemShop::Coins);
    b.field("Notenoughcoin", &ItemShop::Notenoughcoin);
    b.field("bought", &ItemShop::bought);
    b.field("notenough", &ItemShop::notenough);
    b.op("Nextkulka", &ItemShop::Nextkulka);
    b.op("Previouskulka", &ItemShop::Previouskulka);
    b.op("Nextstroj", &ItemShop::Nextstroj);
    b.op("Previousstroj", &ItemShop::Previousstroj);
    // Only the numbered wrappers are registered; Kupkulke and KupStroj, which take the number as
    // an argument, are not.
    b.op("Kupkulke1", &ItemShop::Kupkulke1);
    b.op("Kupkulke2", &ItemShop::Kupkulke2);
    b.op("Kupkulke3", &ItemShop::Kupkulke3);
    b.op("Kupkulke4", &ItemShop::Kupkulke4);
    b.op("Kupkulke5", &ItemShop::Kupkulke5);
    b.op("KupStroj1", &ItemShop::KupStroj1);
    b.op("KupStroj2", &ItemShop::KupStroj2);
    b.op("KupStroj3", &ItemShop::KupStroj3);
    b.op("Notcoin", &ItemShop::Notcoin);
}

}  // namespace frontend
