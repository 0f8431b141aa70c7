// The leaderboard panels of a table: the name entry shown after a game (the
// letter wheel, the name, its buttons), the table's local list and the web
// high-score list, on a canvas of their own.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

// The whole canvas a table carries: name entry and lists, with the
// LeaderboardSystem, the NameEntryPanel that shows them after a game, the
// games-service bridge with its two screens and the event system the buttons need. `tableName` titles the list.
json leaderboardCanvas(const std::string& tableName);

// The list alone (title and four columns), for a canvas of another scene; its
// labels' ids are `prefix` + "_title", "_pos", "_name", "_score", "_loop".
Obj leaderboardList(const std::string& prefix);

// One of the games service's screens (a title, a text with id `id` + "_text" and a
// CLOSE button calling GamesServiceScreens.Close on `canvasId`), hidden until asked for.
Obj gamesServiceScreen(const std::string& name, const std::string& id, const std::string& title,
                       const std::string& canvasId);

// The web high-score panel, hanging below its parent panel: `ranks` labels with
// Highscores and DisplayHighscores.
Obj webHighscoresPanel(int ranks);

}  // namespace tablegen
