/*
 * Turns button presses into carousel steps, adverts, scene loads and panel changes. The carousel
 * moves the menu's CurrentScene, and afterStep brings the lock, title and level panels in line
 * with it. Play reads the same index: an open table goes on to a loading routine, a locked one to
 * an advert, whose finished result passes through HandleShowResult to F_Reward, which unlocks the
 * table. onCreate looks up the menu these steps depend on, while the hub is looked up when a panel
 * operation first needs it.
 */
#include "frontend/ui_buttons.h"

#include <algorithm>
#include <cmath>

#include "frontend/coin_counter.h"
#include "frontend/g_hub_menu.h"
#include "frontend/main_menu.h"
#include "leaderboards/leaderboard_system.h"
#include "leaderboards/play_games_script.h"
#include "platform/application.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/games/games_services.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace frontend {

using platform::SceneObject;

namespace {

// An empty reference is skipped, so a scene may leave out objects it does not have.
void setActive(const platform::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

// The caller has built the fields by the time wanted() is asked, so the check saves the emit and
// not the building.
void emit(platform::Behaviour& b, std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& events = b.engine().events();
    if (events.wanted()) events.emit(type, fields);
}

}  // namespace

std::string UIButtons::loadingText(float progress) {
    // A load held back from activation stops at 0.9, so that counts as the whole: 0.45 gives 50
    // and 0.9 gives 100. The clamp keeps later progress, up to 1.0, at 100.
    const float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    std::string digits = std::to_string(static_cast<long>(std::lround(p * 100.0f)));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return "Loading " + digits + "%";
}

void UIButtons::onCreate() {
    setActive(dodatkowakulka, false);
    setActive(dodatkowakulka2, false);
    engine().scenes().setBackgroundLoadingPriority(platform::LoadPriority::BelowNormal);
    // Without an object of this name the reference keeps its authored value. While it is empty the
    // carousel and Play return early.
    if (SceneObject* o = find("ScrollMenu_Manager")) obj_MainMenu = o->getComponent<MainMenu>();
    platform::advertising().initialize(gameId, true);
}

void UIButtons::onUpdate() {
    // Runs 1, 2, 3, 4 and back to 1, as 4 + 1 is over the limit. From the first update on the
    // value matches one of the cases in F_Reward, and the frame in which the reward falls decides
    // which.
    randomtimer = randomtimer + 1 > 4 ? 1 : randomtimer + 1;
    if (!obj_MainMenu) return;
    // Written on every frame while a marker is active, so an active marker overrides a carousel
    // step. kulkaENG is tested last and wins when both are active.
    if (kulkaPL && kulkaPL->activeInHierarchy()) obj_MainMenu->CurrentScene = 1;
    if (kulkaENG && kulkaENG->activeInHierarchy()) obj_MainMenu->CurrentScene = 0;
}

// The empty-list check also guards the remainder by n below. showThumbnails gets the index before
// wrapping and before CurrentScene changes: with two tables and CurrentScene 1 it is given 2,
// while CurrentScene becomes 0.
void UIButtons::NextScene() {
    MainMenu* menu = obj_MainMenu.get();
    if (!menu || menu->tableCount() == 0) return;
    const int n = menu->tableCount();
    const int c = menu->CurrentScene + 1;
    menu->showThumbnails(c);
    menu->CurrentScene = c % n;
    afterStep(c % n);
}

void UIButtons::LastScene() {
    MainMenu* menu = obj_MainMenu.get();
    if (!menu || menu->tableCount() == 0) return;
    const int n = menu->tableCount();
    int c = menu->CurrentScene - 1;
    // Stepping back from the first table goes to the last: with three tables, 0 - 1 becomes 2.
    if (c < 0) c = n - 1;
    menu->CurrentScene = c;
    menu->showThumbnails(c);
    afterStep(c);
}

// Expects an index already wrapped into the table list and a menu the caller has checked, as the
// reference is used here without a test.
void UIButtons::afterStep(int c) {
    MainMenu& menu = *obj_MainMenu;
    menu.showLock(c);
    menu.showTable(c, S_CurrentBackground.get(), TextTableName.get());
    // The panel of the table on show is the one Play loads.
    if (Level1 && Level2) {
        // The two panels change together or not at all. An index of 2 or more hides both, and Play
        // then finds no active panel to load from.
        Level1->setActive(c == 0);
        Level2->setActive(c == 1);
    }
    // Saved at each step, so it holds the table last shown by the carousel, whether or not it was
    // played.
    settings().setInt("LastTableLoaded", c);
    emit(*this, "carousel", {{"table", c}, {"unlocked", menu.isUnlocked(c)}});
}

// Swaps the level panels directly. CurrentScene, the lock and the saved table stay as they were,
// unlike after a carousel step; PoprzedniEtap is the reverse.
void UIButtons::NastepnyEtap() {
    if (!obj_MainMenu) return;
    setActive(Level1, false);
    setActive(Level2, true);
}

void UIButtons::PoprzedniEtap() {
    if (!obj_MainMenu) return;
    setActive(Level1, true);
    setActive(Level2, false);
}

void UIButtons::Unlock_A_Lock() {
    MainMenu* menu = obj_MainMenu.get();
    if (!menu) return;
    if (menu->TextTableName) menu->showTable(menu->CurrentScene, nullptr, menu->TextTableName.get());
    // A menu without a lock button has no locked tables as far as Play is concerned.
    const bool hasLock = static_cast<bool>(menu->ButtonLock);
    if (!hasLock || menu->isUnlocked(menu->CurrentScene)) {
        LoadASceneWhenPlayIsPressed_MainMenu();
        return;
    }
    // A locked table is unlocked by a rewarded advert.
    emit(*this, "play_locked", {{"table", menu->CurrentScene}, {"advert", RewardsAds ? "rewarded" : "interstitial"}});
    // Of the two, the rewarded advert reports back and can lead to F_Reward. The interstitial is
    // shown without a callback, so it leaves the lock as it is.
    if (RewardsAds) ShowRewardedAd();
    else ShowDefaultAd();
}

void UIButtons::ShowRewardedAd() {
    // Hidden before the readiness check, so the button goes whether or not an advert follows.
    setActive(zniknijguzik, false);
    platform::Advertising& ads = platform::advertising();
    if (!ads.isReady("rewardedVideo")) {
        platform::log::info("frontend", "Ads not ready for placement 'rewardedVideo'");
        return;
    }
    emit(*this, "advert_shown", {{"placement", "rewardedVideo"}});
    // The callback may come after this front end is gone.
    platform::Ref<UIButtons> self(this);
    ads.show("rewardedVideo", [self](platform::Advertising::ShowResult r) {
        if (self) self->HandleShowResult(r);
    });
}

// The two counter tests exclude each other: a count of 0, or none saved, shows nothing in either,
// 1 suits ShowDefaultAdQuit, and 2 or more suits this one.
void UIButtons::ShowDefaultAd() {
    if (settings().getInt("Licznikdoreklamy", 0) >= 2) showInterstitial();
}

void UIButtons::ShowDefaultAdQuit() {
    if (settings().getInt("Licznikdoreklamy", 0) == 1) showInterstitial();
}

void UIButtons::showInterstitial() {
    platform::Advertising& ads = platform::advertising();
    if (!ads.isReady()) {
        platform::log::info("frontend", "Ads not ready for default placement");
        return;
    }
    emit(*this, "advert_shown", {{"placement", "default"}});
    ads.show();
}

void UIButtons::HandleShowResult(platform::Advertising::ShowResult result) {
    using R = platform::Advertising::ShowResult;
    // Logged before the switch, so the result comes ahead of the reward event it may cause.
    emit(*this, "advert_result", {{"placement", "rewardedVideo"}, {"result", platform::Advertising::name(result)}});
    switch (result) {
        case R::Failed: platform::log::error("frontend", "The ad failed to be shown."); break;
        case R::Skipped: platform::log::info("frontend", "The ad was skipped before reaching the end."); break;
        case R::Finished:
            platform::log::info("frontend", "The ad was successfully shown.");
            F_Reward();
            break;
    }
}

// Pays for the table that is current when the advert finishes. The unlock needs a valid index, but
// coins and power-ups are paid without one. The lock is opened twice: in the settings under the
// scene name plus "_Lock", for later visits, and in the menu's own list, for this one.
void UIButtons::F_Reward() {
    MainMenu* menu = obj_MainMenu.get();
    const int table = menu ? menu->CurrentScene : -1;
    const bool known = menu && table >= 0 && table < menu->tableCount();
    if (known) settings().setString(menu->SceneName[static_cast<size_t>(table)] + "_Lock", "Unlocked");
    // Added to the saved balance: 50 coins and a coinrewarded of 20 store 70.
    if (rewardtype == 1) settings().setInt("Coins", settings().getInt("Coins") + coinrewarded);
    if (rewardtype == 2 && kounterskrypt) {
        switch (randomtimer) {
            case 1: kounterskrypt->ExtraballstartNocost(); break;
            case 2: kounterskrypt->KickbackstartNocost(); break;
            case 3: kounterskrypt->MultiplierstartNocost(); break;
            case 4: kounterskrypt->BallsaverstartNocost(); break;
            default: break;
        }
    }
    if (known) {
        setActive(menu->ButtonLock, false);
        // The list may be shorter than the table count, and writing past its end would be
        // undefined. With two entries and table 3 it grows to four first.
        if (menu->UnlockOrLock.size() <= static_cast<size_t>(table)) menu->UnlockOrLock.resize(static_cast<size_t>(table) + 1);
        menu->UnlockOrLock[static_cast<size_t>(table)] = true;
    }
    emit(*this, "reward", {{"table", table}, {"rewardtype", rewardtype}, {"coins", settings().getInt("Coins")}});
}

void UIButtons::UnlockIfNoAds() { platform::log::info("frontend", "Script your code to unlock this Scene"); }

// The scene follows from which level panel is visible, not from CurrentScene. Level 2 is also held
// back while Level2objbuy is visible. The routines are started by name, so the strings must match
// those registered below.
void UIButtons::LoadASceneWhenPlayIsPressed_MainMenu() {
    if (Level1 && Level1->activeInHierarchy()) startRoutine("AsynchronousLoad1");
    if (Level2 && Level2->activeInHierarchy() && !(Level2objbuy && Level2objbuy->activeInHierarchy()))
        startRoutine("AsynchronousLoad2");
}

platform::Routine UIButtons::asynchronousLoad(int buildIndex) {
    setActive(Loading_Screen, true);
    // Lets the loading screen be drawn once before the load begins.
    co_await platform::WaitForEndOfFrame{};
    auto op = engine().scenes().loadSceneAsync(buildIndex);
    // Holds the new scene back so that the text can reach 100% before the switch.
    op->allowSceneActivation = false;
    emit(*this, "loading", {{"scene", buildIndex}});
    while (!op->isDone()) {
        const float progress = op->progress();
        const std::string text = loadingText(progress);
        if (LoadingText) LoadingText->text = text;
        // The exact comparison relies on a held load reporting 0.9f itself. The second condition
        // makes the release, and its event, happen once, although the loop may see 0.9 again.
        if (progress == 0.9f && !op->allowSceneActivation) {
            op->allowSceneActivation = true;
            emit(*this, "loading_released", {{"scene", buildIndex}, {"text", text}});
        }
        co_await platform::NextFrame{};
    }
    // Only a failed load gets here: the scene switch ends this routine otherwise.
    if (op->failed()) {
        setActive(Loading_Screen, false);
        emit(*this, "loading_failed", {{"scene", buildIndex}});
    }
}

void UIButtons::F_QuitGame() { engine().app().quit(); }
void UIButtons::F_EnterItemStore() { setActive(ItemShop, true); }
void UIButtons::F_QuitItemStore() { setActive(ItemShop, false); }

// Opens the game service's leaderboard, whereas the operations ending in "bezneta" show and hide
// the hub's own panel.
void UIButtons::UIButtonActivateLeaderboard() { leaderboards::PlayGamesScript::ShowLeaderboardsUI(engine().games()); }
void UIButtons::UIButtonShowAchievementsUI() { engine().games().showAchievementsUI(); }

void UIButtons::UIButtonMorewebside() {
    if (MakerPageUrl.empty()) return;
    const bool opened = engine().app().openUrl(MakerPageUrl);
    emit(*this, "open_url", {{"url", MakerPageUrl}, {"opened", opened}});
}

// Searches again on each call while the reference is empty, so a hub that appears later is still
// found. Callers must handle null, which means there is none.
G_HubMenu* UIButtons::hub() {
    if (!obj_G_Menu) Find_GrpMenu();
    return obj_G_Menu.get();
}

void UIButtons::showLeaderboardPanel(bool on) {
    G_HubMenu* h = hub();
    if (!h || !h->SectionLeaderBoard) return;
    // Read before the change, so that focus moves on a real change alone. Opening an open panel
    // again would otherwise store a button inside the panel as the place to return to.
    const bool was = h->SectionLeaderBoard->activeSelf();
    h->SectionLeaderBoard->setActive(on);
    platform::EventSystem* es = platform::EventSystem::current(world());
    if (!es || was == on) return;
    if (on) {
        returnTo_ = es->currentSelectedGameObject();
        if (LeaderboardFirstSelected) es->setSelectedGameObject(LeaderboardFirstSelected.get());
    } else {
        es->setSelectedGameObject(returnTo_.get());
    }
    emit(*this, on ? "leaderboard_opened" : "leaderboard_closed", nlohmann::json::object());
}

void UIButtons::UIButtonActivateLeaderboardbezneta() { showLeaderboardPanel(true); }
void UIButtons::UIButtonDeactivateLeaderboardbezneta() { showLeaderboardPanel(false); }
void UIButtons::UIButtonDeactivateLeaderboard() { showLeaderboardPanel(false); }
void UIButtons::UIButtonUpdateLeaderboardSystem() {
    G_HubMenu* h = hub();
    if (!h || !h->LeaderBoardSystem) return;
    auto* lead = h->LeaderBoardSystem->getComponent<leaderboards::LeaderboardSystem>();
    if (!lead) return;
    // The list of the table on show in the carousel, titled with its name.
    const MainMenu* menu = obj_MainMenu.get();
    const int c = menu ? menu->CurrentScene : -1;
    // With no menu or no valid table there is no name to ask for, so the leaderboard is refreshed
    // without choosing a list.
    if (c < 0 || c >= menu->tableCount()) {
        lead->UpdateLeaderboard();
        return;
    }
    const auto i = static_cast<size_t>(c);
    // The scene name selects the list and the table name is its title. If TableName is shorter,
    // say two names for three scenes, index 2 is titled with its scene name.
    lead->showLeaderboard(menu->SceneName[i], i < menu->TableName.size() ? menu->TableName[i] : menu->SceneName[i]);
}
void UIButtons::UIButtonActivateQuitGameMenu() {
    if (G_HubMenu* h = hub()) setActive(h->SectionQuitSceneGame, true);
}
void UIButtons::UIButtonDeactivateQuitGameMenu() {
    if (G_HubMenu* h = hub()) setActive(h->SectionQuitSceneGame, false);
}
void UIButtons::UIButtonInitPauseGameButtonSection() {
    if (G_HubMenu* h = hub()) {
        setActive(h->ButtonPauseSceneGame, true);
        setActive(h->SectionPauseSceneInGame, false);
    }
}

// G_Simple_Menu is preferred and G_Menu is the fallback. The result is true even when neither
// exists, so check obj_G_Menu to learn whether a hub was found.
bool UIButtons::Find_GrpMenu() {
    SceneObject* o = find("G_Simple_Menu");
    if (!o) o = find("G_Menu");
    obj_G_Menu = o ? o->getComponent<G_HubMenu>() : nullptr;
    return true;
}

PLATFORM_REGISTER(UIButtons) {
    b.field("obj_MainMenu", &UIButtons::obj_MainMenu);
    b.field("obj_G_Menu", &UIButtons::obj_G_Menu);
    b.field("Loading_Screen", &UIButtons::Loading_Screen);
    b.field("LoadingText", &UIButtons::LoadingText);
    b.field("dodatkowakulka", &UIButtons::dodatkowakulka);
    b.field("dodatkowakulka2", &UIButtons::dodatkowakulka2);
    b.field("kulkaPL", &UIButtons::kulkaPL);
    b.field("kulkaENG", &UIButtons::kulkaENG);
    b.field("ItemShop", &UIButtons::ItemShop);
    b.field("Level1", &UIButtons::Level1);
    b.field("Level2", &UIButtons::Level2);
    b.field("Level2objbuy", &UIButtons::Level2objbuy);
    b.field("S_CurrentBackground", &UIButtons::S_CurrentBackground);
    b.field("TextTableName", &UIButtons::TextTableName);
    b.field("LeaderboardFirstSelected", &UIButtons::LeaderboardFirstSelected);
    b.field("RewardsAds", &UIButtons::RewardsAds);
    b.field("MakerPageUrl", &UIButtons::MakerPageUrl);
    b.field("gameId", &UIButtons::gameId);
    b.field("rewardtype", &UIButtons::rewardtype);
    b.field("coinrewarded", &UIButtons::coinrewarded);
    b.field("kounterskrypt", &UIButtons::kounterskrypt);
    b.field("zniknijguzik", &UIButtons::zniknijguzik);
    b.field("randomtimer", &UIButtons::randomtimer);
    b.op("NextScene", &UIButtons::NextScene);
    b.op("LastScene", &UIButtons::LastScene);
    b.op("NastepnyEtap", &UIButtons::NastepnyEtap);
    b.op("PoprzedniEtap", &UIButtons::PoprzedniEtap);
    b.op("Unlock_A_Lock", &UIButtons::Unlock_A_Lock);
    b.op("LoadASceneWhenPlayIsPressed_MainMenu", &UIButtons::LoadASceneWhenPlayIsPressed_MainMenu);
    // LoadASceneWhenPlayIsPressed_MainMenu starts these two by string; rename both places
    // together.
    b.op("AsynchronousLoad1", &UIButtons::AsynchronousLoad1);
    b.op("AsynchronousLoad2", &UIButtons::AsynchronousLoad2);
    b.op("F_QuitGame", &UIButtons::F_QuitGame);
    b.op("F_EnterItemStore", &UIButtons::F_EnterItemStore);
    b.op("F_QuitItemStore", &UIButtons::F_QuitItemStore);
    b.op("UIButtonActivateLeaderboard", &UIButtons::UIButtonActivateLeaderboard);
    b.op("UIButtonShowAchievementsUI", &UIButtons::UIButtonShowAchievementsUI);
    b.op("UIButtonMorewebside", &UIButtons::UIButtonMorewebside);
    b.op("UIButtonActivateLeaderboardbezneta", &UIButtons::UIButtonActivateLeaderboardbezneta);
    b.op("UIButtonDeactivateLeaderboardbezneta", &UIButtons::UIButtonDeactivateLeaderboardbezneta);
    b.op("UIButtonDeactivateLeaderboard", &UIButtons::UIButtonDeactivateLeaderboard);
    b.op("UIButtonUpdateLeaderboardSystem", &UIButtons::UIButtonUpdateLeaderboardSystem);
    b.op("UIButtonActivateQuitGameMenu", &UIButtons::UIButtonActivateQuitGameMenu);
    b.op("UIButtonDeactivateQuitGameMenu", &UIButtons::UIButtonDeactivateQuitGameMenu);
    b.op("UIButtonInitPauseGameButtonSection", &UIButtons::UIButtonInitPauseGameButtonSection);
    b.op("Find_GrpMenu", &UIButtons::Find_GrpMenu);
    b.op("ShowRewardedAd", &UIButtons::ShowRewardedAd);
    b.op("ShowDefaultAd", &UIButtons::ShowDefaultAd);
    b.op("ShowDefaultAdQuit", &UIButtons::ShowDefaultAdQuit);
    b.op("F_Reward", &UIButtons::F_Reward);
    b.op("UnlockIfNoAds", &UIButtons::UnlockIfNoAds);
}

}  // namespace frontend
