// The wallet of the front end and the power-ups the next game starts with:
// kickback, score multiplier, extra balls and ball saver, and the second
// table. Everything lives in the player's settings ("Coins", "Kickback",
// "Multiplier", "Extraball", "Ballsaver", "Level2"); the game manager reads
// and clears the power-ups. The free variants are the advert's reward.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace platform {
class AudioClip;
class AudioSource;
class Text;
}

namespace frontend {

class CoinCounter : public platform::Behaviour {
    PLATFORM_CLASS(CoinCounter)
public:
    int Coins = 0;
    int Kickback = 0, kickbackcost = 0;
    int Multiplier = 0, multipliercost = 0;
    int Extraball = 0, extraballcost = 0;
    int Ballsaver = 0, ballsavercost = 0;
    int level2 = 0, level2cost = 0;
    platform::ObjectRef Kickbackobj, Multiplierobj, Ballsaverobj;
    platform::ObjectRef Kickbacksold, Multipliersold, Ballsaversold;
    platform::ObjectRef Level2obj, Level2objbuy, Level2;
    platform::ObjectRef Play;
    platform::ObjectRef Notenoughcoin;
    platform::Ref<platform::Text> Extraballilosc;
    platform::ObjectRef coin0, coin1, coin2, coin3, coin4, coin5;
    platform::Ref<platform::Text> Cointext;
    std::shared_ptr<platform::AudioClip> bought, notenough;

    void onStart() override;
    void onUpdate() override;

    void Kickbackstart();
    void Multiplierstart();
    void Ballsaverstart();
    void Extraballstart();
    void Level2start();
    void KickbackstartNocost();
    void MultiplierstartNocost();
    void BallsaverstartNocost();
    void ExtraballstartNocost();
    platform::Routine Notcoin();

    // The wallet each of the six coin piles needs before it shows.
    static constexpr std::array<int, 6> kPileThresholds{1, 10, 20, 40, 60, 80};

private:
    enum class Item { Kickback, Multiplier, Ballsaver, Extraball, Level2 };
    // Refuses (and says so) when the wallet is below the price; otherwise
    // writes the item, charges it and switches its buttons.
    void buy(Item item, int price, bool free);
    void give(Item item);
    void play(const std::shared_ptr<platform::AudioClip>& clip);

    platform::Ref<platform::AudioSource> sound_;
};

}  // namespace frontend
