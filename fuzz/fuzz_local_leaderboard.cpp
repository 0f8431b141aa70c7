// The local leaderboard's stored text, whatever it holds: listed, then a name
// validated onto it. After a validation the text is whole records again.
#include <cstdlib>

#include "fuzz_support.h"
#include "leaderboards/leaderboard_system.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace {

// Holds one engine and one leaderboard component with its three text objects, built on the first
// input and reused afterwards. Each input replaces the stored text in the engine's settings, then
// runs listing, letter entry and validation, and aborts if the text left behind breaks the record
// rules.
struct Board {
    platform::Engine engine;
    leaderboards::LeaderboardSystem* lb = nullptr;
    Board() {
        engine.app().setActiveSceneName("Table1");
        platform::World& w = engine.world();
        platform::SceneObject* o = w.createObject("LeaderboardSystem");
        lb = o->addComponent<leaderboards::LeaderboardSystem>();
        lb->arrChara = {"A", "B", ""};
        lb->txt_PlayerName = w.createObject("name", o)->addComponent<platform::Text>();
        lb->txt_OnLeaderboard_Name = w.createObject("names", o)->addComponent<platform::Text>();
        lb->txt_OnLeaderboard_Score = w.createObject("scores", o)->addComponent<platform::Text>();
        // One frame runs before the component's methods are called directly, as it would in a
        // scene.
        engine.runFrame(0.01f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    static Board* board = new Board();
    platform::SettingsStore& store = board->engine.settings();
    // The board outlives the input, so keys saved by the previous one must go first.
    store.deleteAll();
    const std::string text(fuzz::text(data, size));
    store.setString("Table1_Lead", text);
    store.setInt("CurrentScore", static_cast<int>(size));
    board->lb->UpdateLeaderboard();
    board->lb->AddLetter();
    board->lb->Validate();
    const std::string after = store.getString("Table1_Lead");
    if (!leaderboards::PlayerScoreCompare::wellFormed(after)) std::abort();
    // Validation adds exactly one record and drops none that parse could read: 3 readable records
    // before must give 4 after, even if the original text was malformed.
    if (leaderboards::PlayerScoreCompare::parse(after).size() != leaderboards::PlayerScoreCompare::parse(text).size() + 1)
        std::abort();
    board->lb->SupprLetter();
    return 0;
}
