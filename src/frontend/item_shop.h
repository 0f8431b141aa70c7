// The item store: ball skins and the toy's outfits, browsed with next and
// previous, each locked until bought with coins. Browsing onto an owned item
// selects it; the tables read the selection ("Wybranakulka", "Wybranystroj")
// when they start. Ownership is "KupionaKulka<n>" and "KupionyStroj<n>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace platform {
class AudioClip;
class AudioSource;
}

namespace frontend {

class ItemShop : public platform::Behaviour {
    PLATFORM_CLASS(ItemShop)
public:
    std::vector<platform::ObjectRef> kulki;         // one ball model per ball number
    std::vector<platform::ObjectRef> LokGuzikKula;  // its lock button until bought
    std::vector<int> cenakulki;                     // its price
    int numerkulki = 0, minkulki = 0, maxkulki = 0;
    int Wybranakulka = 0;
    std::vector<platform::ObjectRef> stroje, LokGuzikStroje;
    std::vector<int> cenastroju;
    int numerstroju = 0, minstroje = 0, maxstroje = 0;
    int Wybranystroj = 0;
    int Coins = 0;
    platform::ObjectRef Notenoughcoin;
    std::shared_ptr<platform::AudioClip> bought, notenough;

    void onStart() override;
    void onUpdate() override;

    void Nextkulka();
    void Previouskulka();
    void Nextstroj();
    void Previousstroj();
    void Kupkulke1() { Kupkulke(1); }
    void Kupkulke2() { Kupkulke(2); }
    void Kupkulke3() { Kupkulke(3); }
    void Kupkulke4() { Kupkulke(4); }
    void Kupkulke5() { Kupkulke(5); }
    void KupStroj1() { KupStroj(1); }
    void KupStroj2() { KupStroj(2); }
    void KupStroj3() { KupStroj(3); }
    void Kupkulke(int n);
    void KupStroj(int n);
    platform::Routine Notcoin();

private:
    struct Range;
    void browse(Range r, int step);
    void buy(const std::vector<int>& prices, int browsed, const std::string& key);

    platform::Ref<platform::AudioSource> sound_;
};

}  // namespace frontend
