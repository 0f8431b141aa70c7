// A hash of a table's data: its scene file and every JSON file it names
// (templates, animations, materials), and the files those name in turn. A
// replay carries it, so one recorded on a table that has changed since is
// refused instead of played wrong.
#pragma once

#include <string>

namespace platform {
class AssetStore;
}

namespace app {

// 16 lower-case hex digits; files that do not exist count as their name only.
std::string tableDataHash(const platform::AssetStore& assets, const std::string& scenePath);

}  // namespace app
