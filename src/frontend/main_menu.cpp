/*
 * Prepares the settings for the tables and draws the selected one. onCreate picks the stored
 * table, seeds the leaderboards at a first start, writes the unlocked flags and then calls the
 * show methods, which can be called again for another table number. SceneName decides how many
 * tables there are and prefixes their settings keys; the other lists are matched by index and may
 * be shorter, so their lengths are checked where they are used. The codec at the end turns a
 * default leaderboard to and from JSON.
 */
#include "frontend/main_menu.h"

#include "leaderboards/player_score_compare.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/load_context.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace frontend {

namespace {

// In C++ the remainder keeps the sign of the dividend, so n is added before the second one:
// wrap(-1, 5) gives (-1 + 5) % 5 = 4. An empty list gives 0.
int wrap(int i, int n) { return n > 0 ? ((i % n) + n) % n : 0; }

void setPicture(platform::SceneObject* o, const std::vector<std::shared_ptr<const platform::Sprite>>& list, int i) {
    if (!o || i < 0 || i >= static_cast<int>(list.size())) return;
    if (auto* image = o->getComponent<platform::Image>()) image->sprite = list[static_cast<size_t>(i)];
}

}  // namespace

void MainMenu::onCreate() {
    platform::SettingsStore& store = settings();
    int selected = 0;
    // This key marks a store that is already set up. While it is there the default leaderboards
    // are not written again, so they cannot replace later scores.
    if (store.hasKey("LastTableLoaded")) {
        selected = store.getInt("LastTableLoaded");
    } else {
        store.setInt("LastTableLoaded", 0);
        platform::log::info("frontend", "Start for the first Time");
        for (size_t i = 0; i < LeadName.size() && i < SceneName.size(); ++i)
            store.setString(SceneName[i] + "_Lead", leaderboards::PlayerScoreCompare::seed(LeadName[i].Names, LeadName[i].Score));
    }
    // A stored table beyond the list (the list was shortened) falls back to the first.
    if (selected < 0 || selected >= tableCount()) selected = 0;
    CurrentScene = selected;
    // Runs at every start and only ever writes "Unlocked", so a table unlocked earlier stays so
    // even where its entry here is false. It has to come before showLock, which reads these keys.
    for (size_t i = 0; i < UnlockOrLock.size() && i < SceneName.size(); ++i)
        if (UnlockOrLock[i]) store.setString(SceneName[i] + "_Lock", "Unlocked");
    showTable(CurrentScene, S_CurrentBackground.get(), TextTableName.get());
    // The carousel opens on the stored table, with its neighbours and its lock.
    showThumbnails(CurrentScene);
    showLock(CurrentScene);
}

bool MainMenu::isUnlocked(int table) const {
    // A number outside the list counts as locked, so showLock puts the lock up for it.
    if (table < 0 || table >= tableCount()) return false;
    return settings().getString(SceneName[static_cast<size_t>(table)] + "_Lock") == "Unlocked";
}

void MainMenu::showThumbnails(int c) {
    const int n = static_cast<int>(TableSpriteList.size());
    if (n == 0) return;
    // With five pictures and c = 0 the neighbours are 4 and 1; with a single picture all three
    // places show it.
    setPicture(S_LastScene.get(), TableSpriteList, wrap(c - 1, n));
    setPicture(S_CurrentScene.get(), TableSpriteList, wrap(c, n));
    setPicture(S_NextScene.get(), TableSpriteList, wrap(c + 1, n));
}

void MainMenu::showLock(int c) {
    if (ButtonLock) ButtonLock->setActive(!isUnlocked(c));
}

void MainMenu::showTable(int c, platform::SceneObject* background, platform::Text* name) const {
    if (c < 0) return;
    const auto i = static_cast<size_t>(c);
    if (background) {
        // A table without an entry in one of these lists keeps the picture or scale the object
        // already has.
        if (i < TableBackgroundSpriteList.size())
            if (auto* image = background->getComponent<platform::Image>()) image->sprite = TableBackgroundSpriteList[i];
        if (i < TableVector2SpriteList.size())
            background->setLocalScale(platform::Vec3(TableVector2SpriteList[i].x, TableVector2SpriteList[i].y, 1.0f));
    }
    if (name && i < TableName.size()) name->text = TableName[i];
}

PLATFORM_REGISTER(MainMenu) {
    b.field("TableName", &MainMenu::TableName);
    b.field("SceneName", &MainMenu::SceneName);
    b.field("UnlockOrLock", &MainMenu::UnlockOrLock);
    b.field("TableSpriteList", &MainMenu::TableSpriteList);
    b.field("TableBackgroundSpriteList", &MainMenu::TableBackgroundSpriteList);
    b.field("TableVector2SpriteList", &MainMenu::TableVector2SpriteList);
    b.field("LeadName", &MainMenu::LeadName);
    b.field("CurrentScene", &MainMenu::CurrentScene);
    b.field("ButtonLock", &MainMenu::ButtonLock);
    b.field("S_LastScene", &MainMenu::S_LastScene);
    b.field("S_CurrentScene", &MainMenu::S_CurrentScene);
    b.field("S_NextScene", &MainMenu::S_NextScene);
    b.field("S_CurrentBackground", &MainMenu::S_CurrentBackground);
    b.field("TextTableName", &MainMenu::TextTableName);
}

}  // namespace frontend

namespace platform {

void FieldCodec<frontend::_LeadName>::read(const nlohmann::json& j, frontend::_LeadName& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object with Names and Score");
        return;
    }
    // The keys may come in either order, and an absent one leaves its list in out as it was.
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadPathScope scope(ctx, "/" + it.key());
        if (it.key() == "Names") FieldCodec<std::vector<std::string>>::read(it.value(), out.Names, ctx);
        else if (it.key() == "Score") FieldCodec<std::vector<int>>::read(it.value(), out.Score, ctx);
        else ctx.error("unknown key '" + it.key() + "' of a leaderboard");
    }
}

nlohmann::json FieldCodec<frontend::_LeadName>::write(const frontend::_LeadName& v) {
    return {{"Names", FieldCodec<std::vector<std::string>>::write(v.Names)},
            {"Score", FieldCodec<std::vector<int>>::write(v.Score)}};
}

}  // namespace platform
