/*
 * Builds the front-end menu as one JSON scene. Small builders each return an object tree for a
 * part of the screen, and frontendScene() hangs these under the menu canvas and adds the objects
 * whose components act on them. The parts are tied together by id strings alone: buttons name a
 * target id and an operation, and components hold references to the labels, pictures and panels
 * they work on. An id changed in a builder must therefore be changed in each reference to it as
 * well.
 */
#include "tablegen/frontend_scene.h"

#include <string>

#include "tablegen/leaderboard_panels.h"
#include "tablegen/options_panel.h"
#include "tablegen/ui_widgets.h"

namespace tablegen {
namespace {

using namespace tablegen::ui;

// The table pictures are taken by the game from the table scenes (scripts/render_table_pictures.sh).
constexpr const char* kTable1Picture = "textures/table1_picture.png";
// The maker's page; configuration, opened in the desktop's browser.
constexpr const char* kMakerPage = "https://example.org/pinball";
constexpr const char* kTitleRed = "#7A1A0A";

// For widgets such as label() and dotLabel(), which are called here without an id; any id the
// object already has is replaced.
Obj withId(Obj o, const std::string& id) {
    o.j["id"] = id;
    return o;
}

// Turns operation names into a button's click list, in the given order, all aimed at the object
// with the id "ui_buttons" that frontendScene() adds near its end.
json calls(std::initializer_list<const char*> ops) {
    json a = json::array();
    for (const char* op : ops) a.push_back(call("ui_buttons", op));
    return a;
}

// Takes no pointer hits, so a picture never blocks the buttons around it. The tint carries its
// opacity in the last two digits; six digits, as in "#FFFFFF", leave that part out.
Obj picture(const std::string& name, const std::string& id, json rectFields, const std::string& tint) {
    Obj o(name, id);
    o.comp("RectTransform", std::move(rectFields)).comp("Image", {{"sprite", kTable1Picture}, {"color", tint}, {"raycastTarget", false}});
    return o;
}

// Later children are drawn over earlier ones, so the order here is neighbours, framed table,
// arrows. The frame is 262 wide and reaches 131 from the middle, while a neighbour 170 wide at 190
// starts at 105, so 26 units of it lie under the frame.
Obj carousel() {
    Obj c("Carousel");
    c.comp("RectTransform", rect(vec2(0.5, 0.5), vec2(0.5, 0.5), vec2(0.5, 0.5), vec2(400, 470), vec2(0, 10)));
    // The neighbours peek out behind the table on show, dimmed.
    c.child(picture("S_LastScene", "thumb_last", at(0.5, 0.5, 170, 300, -190, 0), "#8C7A6AB0"));
    c.child(picture("S_NextScene", "thumb_next", at(0.5, 0.5, 170, 300, 190, 0), "#8C7A6AB0"));
    Obj frame = panel("Thumb_Frame", at(0.5, 0.5, 262, 442, 0, 0));
    frame.child(picture("S_CurrentScene", "thumb_current", fill(10), "#FFFFFF"));
    // A later child of the frame than the current picture, so it covers that picture. MainMenu
    // gets it as ButtonLock, through the id "lock".
    Obj lock("ButtonLock", "lock");
    lock.comp("RectTransform", fill(10)).comp("Image", {{"color", "#0A0604C8"}, {"raycastTarget", false}});
    lock.child(label("Lock_Title", "LOCKED", at(0.5, 0.5, 230, 50, 0, 40), 38, kGold));
    lock.child(label("Lock_Offer", "Watch an advert\nto unlock", at(0.5, 0.5, 230, 60, 0, -14), 20, "#F0E0C0"));
    Obj price("Lock_Price");
    price.comp("RectTransform", at(0.5, 0.5, 160, 36, 0, -74));
    price.child(Obj("Coin").comp("RectTransform", at(0, 0.5, 32, 32, 16, 0))
                    .comp("Image", {{"sprite", "textures/coin_icon.png"}, {"raycastTarget", false}}));
    // The anchors span the 160 wide parent, so the size is a difference: 40 narrower and moved 20
    // to the right, the text runs from 40 to 160 and clears the coin, which ends at 32.
    price.child(label("Lock_Price_Text", "500", rect(vec2(0, 0), vec2(1, 1), vec2(0.5, 0.5), vec2(-40, 0), vec2(20, 0)), 28, kGold, "middleLeft"));
    lock.child(price);
    frame.child(lock);
    c.child(frame);
    // Added after the frame, because the arrow's inner edge at 138 lies close to the frame's edge
    // at 131 and must stay on top if either grows.
    c.child(button("btn_Last_Table", "<", at(0.5, 0.5, 60, 90, -168, 0), calls({"LastScene"}), 44));
    c.child(button("btn_Next_Table", ">", at(0.5, 0.5, 60, 90, 168, 0), calls({"NextScene"}), 44));
    return c;
}

// Starts hidden; the QUIT button in the bottom row calls the operation to show it and NO, STAY the
// one to hide it. It has no id, and no reference in this scene points to it, unlike the loading
// screen.
Obj quitConfirmation() {
    Obj q("Quit_Game");
    q.active(false).comp("RectTransform", fill());
    q.child(shade("Quit_Shade"));
    Obj card = panel("Card_Quit", at(0.5, 0.5, 380, 260));
    card.child(label("Quit_Title", "LEAVE THE COVE?", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(-20, 60), vec2(0, -20)), 34, kTitleRed));
    card.child(button("btn_Quit_Yes", "YES, QUIT", at(0.5, 0, 300, 58, 0, 110), calls({"F_QuitGame"})));
    card.child(button("btn_Quit_No", "NO, STAY", at(0.5, 0, 300, 58, 0, 44), calls({"UIButtonDeactivateQuitGameMenu"})));
    q.child(card);
    return q;
}

Obj loadingScreen() {
    Obj l("Loading_Screen", "loading");
    // This image does take pointer hits, so the menu under it cannot be pressed while it is shown.
    l.active(false).comp("RectTransform", fill()).comp("Image", {{"color", "#0C0806FF"}, {"raycastTarget", true}});
    l.child(picture("Loading_Picture", "loading_picture", at(0.5, 0.5, 240, 420, 0, 40), "#FFFFFF60"));
    l.child(label("Loading_Title", "HOIST THE SAILS", at(0.5, 0.5, 600, 60, 0, 80), 40, kGold));
    // UIButtons refers to this label as LoadingText, so the id has to stay "loading_text".
    l.child(withId(dotLabel("LoadingText", "Loading 0%", at(0.5, 0.5, 420, 60, 0, -180), 34), "loading_text"));
    return l;
}


// The hub's leaderboard panel: the list of the table on show, the web list
// under it and the games service's buttons and screens. Opening it focuses
// CLOSE, so a key or a controller closes it as well as a click or a tap.
Obj leaderboardPanel() {
    Obj g("Grp_CanvasLeaderboard", "fe_lead_panel");
    // A canvas of its own with sorting order 20 puts the panel over the menu canvas, which sets no
    // order.
    g.active(false).comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)},
                                    {"matchWidthOrHeight", 1.0}, {"sortingOrder", 20}});
    g.child(shade("Lead_Shade"));
    Obj list = leaderboardList("fe_lead_list");
    // Relies on leaderboardList() adding its RectTransform first; with another component at index
    // 0, the position would land in the wrong place and the list would not move.
    list.j["components"][0]["anchoredPosition"] = vec2(0, 96);
    list.child(button("btn_Games_Ranking", "RANKING", at(0.5, 0, 150, 38, -90, 31), calls({"UIButtonActivateLeaderboard"}), 20));
    list.child(button("btn_Games_Awards", "AWARDS", at(0.5, 0, 150, 38, 90, 31), calls({"UIButtonShowAchievementsUI"}), 20));
    // A child of the list, not of the panel, so it moves along with the list.
    list.child(webHighscoresPanel(5));
    g.child(list);
    // The panel's own Close runs first and the UIButtons operation second. UIButtons also refers
    // to this button by its name, as LeaderboardFirstSelected.
    g.child(button("btn_Lead_Close", "CLOSE", at(0.5, 0.5, 200, 48, 0, -262),
                   json::array({call("fe_lead_panel", "Close"), call("ui_buttons", "UIButtonDeactivateLeaderboard")}), 24));
    // The two panel ids here must match those passed to gamesServiceScreen() below; the text ids
    // are the same with "_text" added.
    g.comp("GamesServiceScreens", {{"achievementsPanel", ref("fe_games_awards")},
                                   {"txt_Achievements", ref("fe_games_awards_text")},
                                   {"leaderboardPanel", ref("fe_games_ranking")},
                                   {"txt_Leaderboard", ref("fe_games_ranking_text")}});
    g.child(gamesServiceScreen("Games_Achievements", "fe_games_awards", "ACHIEVEMENTS", "fe_lead_panel"));
    g.child(gamesServiceScreen("Games_Leaderboard", "fe_games_ranking", "PIRATE RANKING - ALL TIME", "fe_lead_panel"));
    return g;
}

// The list's LeaderboardSystem (no letter wheel in the front end) and the
// games-service bridge that signs the player in.
Obj leaderboardSystem() {
    // The text references all start with "fe_lead_list", the id leaderboardPanel() gives its list.
    // Changing it there without changing it here would leave them pointing at nothing.
    Obj o("LeaderboardSystem", "fe_lead_system");
    o.comp("LeaderboardSystem", {{"MaxScoreDisplay", 8},
                                 {"txt_OnLeaderboard_LCD_Name", ref("fe_lead_list_title")},
                                 {"txt_OnLeaderboard_Position", ref("fe_lead_list_pos")},
                                 {"txt_OnLeaderboard_Name", ref("fe_lead_list_name")},
                                 {"txt_OnLeaderboard_Score", ref("fe_lead_list_score")},
                                 {"txt_OnLeaderboard_Loop", ref("fe_lead_list_loop")}})
        .comp("PlayGamesScript", json::object());
    return o;
}

// The wallet and the power-ups the next game starts with, sold for coins.
struct PowerUp {
    const char* name;
    const char* caption;
    // The operation called on the "coin_counter" object when the button is pressed.
    const char* buy;
    bool sold;  // a one-off: the button gives way to a "sold" marker
};
// The prices in the captions are plain text. The costs in coinCounterFields() are separate numbers
// (20, 30, 15 and 25), so a price has to be changed in both places.
constexpr PowerUp kPowerUps[] = {
    {"Kickback", "KICKBACK  20", "Kickbackstart", true},
    {"Multiplier", "SCORE x2  30", "Multiplierstart", true},
    {"Ballsaver", "BALL SAVER  15", "Ballsaverstart", true},
    {"Extraball", "EXTRA BALL  25", "Extraballstart", false},
};

// Anchored to the right edge of the screen, 24 units in. The ids made here, for the coins,
// buttons, sold markers, count and notice, are the ones coinCounterFields() refers to.
Obj powerUps() {
    Obj p = panel("PowerUps", rect(vec2(1, 0.5), vec2(1, 0.5), vec2(1, 0.5), vec2(280, 470), vec2(-24, 10)));
    p.child(label("PowerUps_Title", "POWER-UPS", at(0.5, 1, 260, 44, 0, -30), 30, kTitleRed));
    Obj wallet("Wallet");
    wallet.comp("RectTransform", at(0.5, 1, 240, 56, 0, -82));
    // Six piles that grow with the wallet.
    for (int i = 0; i < 6; ++i)
        wallet.child(Obj("coin" + std::to_string(i), "coin" + std::to_string(i))
                         .comp("RectTransform", at(0, 0.5, 28, 28, 18 + 22 * i, 4 * (i % 2)))
                         .comp("Image", {{"sprite", "textures/coin_icon.png"}, {"raycastTarget", false}}));
    // The last pile is centred at 18 + 22 * 5 = 128 and ends at 142; this label, 90 wide at the
    // right of the 240 wide wallet, starts at 150.
    wallet.child(withId(label("Cointext", "0", at(1, 0.5, 90, 50, -45, 0), 34, kInk, "middleRight"), "coin_text"));
    p.child(wallet);
    // Rows are 66 apart and 54 high, at -150, -216, -282 and -348. The last one ends at -375, just
    // above the extra ball count, so a fifth row would run into that count.
    double y = -150;
    for (const PowerUp& u : kPowerUps) {
        const std::string name = u.name;
        // The button's name also serves as its id: coinCounterFields() refers to
        // "btn_Buy_Kickback" and the like, so renaming a power-up breaks those references.
        p.child(button("btn_Buy_" + name, u.caption, at(0.5, 1, 240, 54, 0, y), json::array({call("coin_counter", u.buy)}), 24));
        // The marker lies exactly where the button is and starts hidden. Extraball has none, so
        // its button has nothing to give way to.
        if (u.sold)
            p.child(withId(label(name + "_Sold", "SOLD", at(0.5, 1, 240, 54, 0, y), 30, kTitleRed), "sold_" + name).active(false));
        y -= 66;
    }
    // The balls the next game gets on top of the table's own, under their button.
    p.child(withId(label("Extraballilosc", "+1", at(0.5, 1, 240, 24, 0, -388), 22, kInk), "extraball_count"));
    // Sits 30 units above the panel's lower edge, clear of the count above it, and starts hidden.
    Obj notice = withId(label("Notenoughcoin", "NOT ENOUGH COINS", at(0.5, 0, 240, 40, 0, 30), 22, kTitleRed), "not_enough");
    p.child(notice.active(false));
    return p;
}

// Our own "house" advert: a look at the other table, with its skip control.
Obj advertCard() {
    // This is only the visible panel, hidden at first. The AdvertCard component is on a separate
    // root object, "advert_card", which stays active and is also what SKIP calls.
    Obj a("Advert_Card", "advert_card_panel");
    a.active(false).comp("RectTransform", fill()).comp("Image", {{"color", "#06101AFF"}, {"raycastTarget", true}});
    a.child(picture("Advert_Picture", "advert_picture", at(0.5, 0.5, 300, 520, -220, 0), "#9FC8E0FF"));
    a.child(label("Advert_Title", "KRAKEN REEF", at(0.5, 0.5, 520, 70, 210, 120), 56, kGold));
    a.child(label("Advert_Line", "The deep calls, captain.\nA new table rises soon.", at(0.5, 0.5, 520, 100, 210, 20), 28, "#E0F0FF"));
    // Only the starting text; AdvertCard holds a reference to this label as secondsText.
    a.child(withId(dotLabel("Advert_Seconds", "5", at(1, 1, 80, 60, -60, -50), 40), "advert_seconds"));
    a.child(button("btn_Advert_Skip", "SKIP", at(1, 0, 180, 60, -110, 50), json::array({call("advert_card", "Skip")}), 30));
    return a;
}

// The ids are spelled out here but put together from kPowerUps names in powerUps(), so nothing but
// matching text connects them. Extraball has a count label in place of the button and sold
// references of the other three.
json coinCounterFields() {
    return {{"Kickback", 1}, {"kickbackcost", 20}, {"Multiplier", 1}, {"multipliercost", 30},
            {"Ballsaver", 1}, {"ballsavercost", 15}, {"Extraball", 1}, {"extraballcost", 25},
            {"level2cost", 100},
            {"Kickbackobj", ref("btn_Buy_Kickback")}, {"Kickbacksold", ref("sold_Kickback")},
            {"Multiplierobj", ref("btn_Buy_Multiplier")}, {"Multipliersold", ref("sold_Multiplier")},
            {"Ballsaverobj", ref("btn_Buy_Ballsaver")}, {"Ballsaversold", ref("sold_Ballsaver")},
            {"Notenoughcoin", ref("not_enough")}, {"Extraballilosc", ref("extraball_count")},
            {"Cointext", ref("coin_text")},
            {"coin0", ref("coin0")}, {"coin1", ref("coin1")}, {"coin2", ref("coin2")},
            {"coin3", ref("coin3")}, {"coin4", ref("coin4")}, {"coin5", ref("coin5")}};
}

}  // namespace

json frontendScene() {
    json scene = json::object();
    scene["name"] = "Frontend";
    json objects = json::array();

    Obj manager("ScrollMenu_Manager");
    // The lists run in parallel, one entry a table: index 0 is SKULL COVE with Table1 and true,
    // index 1 KRAKEN REEF with Table2 and false. A new table needs an entry in each, LeadName
    // included, where Names and Score must also be equally long.
    manager.comp("MainMenu", {{"TableName", json::array({"SKULL COVE", "KRAKEN REEF"})},
                              {"SceneName", json::array({"Table1", "Table2"})},
                              {"UnlockOrLock", json::array({true, false})},
                              {"TableSpriteList", json::array({kTable1Picture, kTable1Picture})},
                              {"TableBackgroundSpriteList", json::array({kTable1Picture, kTable1Picture})},
                              {"TableVector2SpriteList", json::array({vec2(1, 1), vec2(1, 1)})},
                              {"LeadName", json::array({json{{"Names", json::array({"BLACKBEARD", "ANNE", "CALICO"})},
                                                             {"Score", json::array({500000, 250000, 100000})}},
                                                        json{{"Names", json::array({"KRAKEN"})}, {"Score", json::array({300000})}}})},
                              {"ButtonLock", ref("lock")},
                              {"S_LastScene", ref("thumb_last")},
                              {"S_CurrentScene", ref("thumb_current")},
                              {"S_NextScene", ref("thumb_next")},
                              {"S_CurrentBackground", ref("background")},
                              {"TextTableName", ref("table_name")}});
    objects.push_back(manager.j);

    Obj hub("G_Menu");
    hub.comp("G_HubMenu", {{"ZerowaczReklamlicznika", 0}});
    Obj canvas("Canvas_Menu");
    // A match of 1 scales by height alone: at 1920 x 1080 the factor is 1080 / 720 = 1.5. On
    // narrower screens the width in units shrinks, so parts anchored to the sides move towards the
    // middle.
    canvas.comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)}, {"matchWidthOrHeight", 1.0}});
    Obj background("Background", "background");
    background.comp("RectTransform", fill()).comp("Image", {{"sprite", kTable1Picture}, {"color", "#3A2C24FF"}, {"raycastTarget", false}});
    canvas.child(background);
    // Comes right after the background and before everything else, so it darkens the picture but
    // not the controls.
    canvas.child(shade("Background_Shade", "#0A060470"));
    canvas.child(label("Game_Title", "PIRATE PINBALL", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(0, 70), vec2(0, -12)), 44, kGold));
    canvas.child(carousel());
    // Both MainMenu and UIButtons refer to this label by its id, as they do to "background".
    canvas.child(withId(dotLabel("Text_Table_Name", "SKULL COVE", at(0.5, 0, 380, 52, 0, 172), 34), "table_name"));
    // Unused by Play's own check, which reads the lock; kept apart so a bought second table can be told apart.
    canvas.child(Obj("Level1", "level1").comp("RectTransform", fill()));
    canvas.child(Obj("Level2", "level2").active(false).comp("RectTransform", fill()));
    canvas.child(Obj("Level2objbuy", "level2buy").comp("RectTransform", at(0.5, 0.5, 0, 0)));
    // PLAY has this one operation for open and locked tables alike; the choice between them is
    // made there, not in the scene.
    canvas.child(button("btn_Play", "PLAY", at(0.5, 0, 260, 70, 0, 104), calls({"Unlock_A_Lock"}), 40));
    Obj row("Bottom_Row");
    // Four buttons 120 wide with centres 134 apart leave gaps of 14 and take up 522 of the 524
    // units, so a fifth needs a wider row.
    row.comp("RectTransform", rect(vec2(0.5, 0), vec2(0.5, 0), vec2(0.5, 0), vec2(524, 50), vec2(0, 18)));
    row.child(button("btn_More_Games", "MAKER", at(0.5, 0.5, 120, 46, -201, 0), calls({"UIButtonMorewebside"}), 22));
    // Two operations, run in this order: the panel is activated before the list is updated.
    row.child(button("btn_Leaderboard", "SCORES", at(0.5, 0.5, 120, 46, -67, 0),
                     calls({"UIButtonActivateLeaderboardbezneta", "UIButtonUpdateLeaderboardSystem"}), 22));
    row.child(button("btn_Options", "OPTIONS", at(0.5, 0.5, 120, 46, 67, 0), json::array({call("ui_options", "F_Open")}), 22));
    row.child(button("btn_Quit", "QUIT", at(0.5, 0.5, 120, 46, 201, 0), calls({"UIButtonActivateQuitGameMenu"}), 22));
    canvas.child(row);
    canvas.child(powerUps());
    // The three full-screen overlays come last so that they cover the menu, and the advert would
    // cover the other two.
    canvas.child(quitConfirmation());
    canvas.child(loadingScreen());
    canvas.child(advertCard());
    hub.child(canvas);
    // Placed beside the menu canvas, not inside it, since it brings its own canvas.
    hub.child(leaderboardPanel());
    // Copies the finished tree, so anything added to hub after this would not reach the scene.
    objects.push_back(hub.j);
    objects.push_back(leaderboardSystem().j);

    // The options come as several root objects and are added one by one, not as a nested list.
    for (auto& o : optionsObjects()) objects.push_back(o);
    // Gives keys and controllers a starting point: PLAY has the focus when the scene opens.
    objects.push_back(Obj("EventSystem").comp("EventSystem", {{"firstSelected", ref("btn_Play")}}).j);
    // The target of every calls() list, so its id must stay "ui_buttons". It also refers to the
    // coin counter, which is added further down; references go by id, so the order of root objects
    // does not matter to them.
    objects.push_back(Obj("UIButtons", "ui_buttons")
                          .comp("UIButtons", {{"Loading_Screen", ref("loading")},
                                              {"LoadingText", ref("loading_text")},
                                              {"Level1", ref("level1")},
                                              {"Level2", ref("level2")},
                                              {"Level2objbuy", ref("level2buy")},
                                              {"S_CurrentBackground", ref("background")},
                                              {"TextTableName", ref("table_name")},
                                              {"LeaderboardFirstSelected", ref("btn_Lead_Close")},
                                              {"MakerPageUrl", kMakerPage},
                                              {"rewardtype", 1},
                                              {"coinrewarded", 25},
                                              {"kounterskrypt", ref("coin_counter")}})
                          .j);
    objects.push_back(Obj("AdvertCard", "advert_card")
                          .comp("AdvertCard", {{"card", ref("advert_card_panel")}, {"secondsText", ref("advert_seconds")}})
                          .j);
    // The buy buttons and the kounterskrypt field of UIButtons both find this object by the id
    // "coin_counter".
    objects.push_back(Obj("CoinCounter", "coin_counter").comp("CoinCounter", coinCounterFields()).j);
    // The list is copied into the scene here, so every root object must have been added by now.
    scene["objects"] = objects;
    return scene;
}

}  // namespace tablegen
