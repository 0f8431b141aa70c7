// The leaderboard panels of a table: the name entry shown after a game (the
// letter wheel, the name, its buttons), the table's local list and the web
// high-score list, on a canvas of their own.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

// The whole canvas a table carries: name entry and lists, with the
// LeaderboardSystem, the NameEntryPanel that shows them after a game and the
// event system their buttons need. `tableName` titles the list.
json leaderboardCanvas(const std::string& tableName);

// The list alone (title and four columns), for a canvas of another scene; its
// labels' ids are `prefix` + "_title", "_pos", "_name", "_score", "_loop".
Obj leaderboardList(const std::string& prefix);

// The web high-score panel: `ranks` labels with Highscores and DisplayHighscores.
Obj webHighscoresPanel(int ranks);

}  // namespace tablegen
