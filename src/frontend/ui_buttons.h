// The front end's button operations: the table carousel, Play on a locked or
// an unlocked table, the loading screen, the hub's panels, the maker's page
// and quitting. A scene may hold several; each finds the table list on
// "ScrollMenu_Manager".
#pragma once

#include <string>

#include "platform/ads/advertising.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace frontend {

class CoinCounter;
class G_HubMenu;
class MainMenu;

class UIButtons : public platform::Behaviour {
    PLATFORM_CLASS(UIButtons)
public:
    platform::Ref<MainMenu> obj_MainMenu;
    platform::Ref<G_HubMenu> obj_G_Menu;
    platform::ObjectRef Loading_Screen;
    platform::Ref<platform::Text> LoadingText;
    platform::ObjectRef dodatkowakulka, dodatkowakulka2;
    platform::ObjectRef kulkaPL, kulkaENG;
    platform::ObjectRef ItemShop;
    platform::ObjectRef Level1, Level2;
    platform::ObjectRef Level2objbuy;
    platform::ObjectRef S_CurrentBackground;
    platform::Ref<platform::Text> TextTableName;
    // Focused when the leaderboard panel opens, so keys and controllers can close it.
    platform::ObjectRef LeaderboardFirstSelected;
    bool RewardsAds = true;
    // ---- adverts: the game's id at the advert service, what a finished
    // rewarded advert pays besides the unlock (1 coins, 2 a power-up).
    std::string gameId = "3512097";
    int rewardtype = 0;
    int coinrewarded = 0;
    platform::Ref<CoinCounter> kounterskrypt;
    platform::ObjectRef zniknijguzik;  // hidden as soon as a rewarded advert is asked for
    int randomtimer = 0;               // picks the power-up: 1, 2, 3, 4, one step a frame
    // The maker's page; configuration, opened in the desktop's browser.
    std::string MakerPageUrl;

    void onCreate() override;
    void onUpdate() override;

    // ---- carousel and Play
    void NextScene();
    void LastScene();
    void NastepnyEtap();
    void PoprzedniEtap();
    void Unlock_A_Lock();
    void LoadASceneWhenPlayIsPressed_MainMenu();
    platform::Routine AsynchronousLoad1() { return asynchronousLoad(1); }
    platform::Routine AsynchronousLoad2() { return asynchronousLoad(2); }

    // ---- panels and the rest
    void F_QuitGame();
    void F_EnterItemStore();
    void F_QuitItemStore();
    void UIButtonActivateLeaderboard();
    void UIButtonShowAchievementsUI();
    void UIButtonMorewebside();
    void UIButtonActivateLeaderboardbezneta();
    void UIButtonDeactivateLeaderboardbezneta();
    void UIButtonDeactivateLeaderboard();
    void UIButtonUpdateLeaderboardSystem();
    void UIButtonActivateQuitGameMenu();
    void UIButtonDeactivateQuitGameMenu();
    void UIButtonInitPauseGameButtonSection();
    bool Find_GrpMenu();

    // ---- adverts
    void ShowRewardedAd();
    void ShowDefaultAd();      // when two or more games were started on the last visit
    void ShowDefaultAdQuit();  // when exactly one was
    void HandleShowResult(platform::Advertising::ShowResult result);
    void F_Reward();
    void UnlockIfNoAds();

    // "Loading 42%": the share of the load, grouped thousands, no decimals.
    static std::string loadingText(float progress);

private:
    platform::Routine asynchronousLoad(int buildIndex);
    void afterStep(int c);
    G_HubMenu* hub();
    void showLeaderboardPanel(bool on);
    platform::ObjectRef returnTo_;  // focus before the leaderboard panel opened
    void showInterstitial();
};

}  // namespace frontend
