/*
 * Walks from the scene file through the JSON names found in each file's raw text, breadth first,
 * feeding names, sizes and contents into one running FNV-1a hash, so the order of the visits
 * affects the result.
 */
#include "app/table_hash.h"

#include <cstdio>
#include <deque>
#include <regex>
#include <set>

#include "platform/asset_store.h"

namespace app {

namespace {

// Files taken in at most: a table names a few dozen.
constexpr size_t kMaxFiles = 1024;

struct Fnv1a {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
    }
};

}  // namespace

std::string tableDataHash(const platform::AssetStore& assets, const std::string& scenePath) {
    static const std::regex jsonName(R"re("([^"\\]{1,512}\.json)")re");
    Fnv1a hash;
    std::set<std::string> seen{scenePath};
    std::deque<std::string> next{scenePath};
    while (!next.empty()) {
        const std::string path = next.front();
        next.pop_front();
        std::string bytes, error;
        hash.add(path);
        hash.add(std::string_view("\0", 1));
        // A file that cannot be read has added its name by now; an empty one also adds the size 0,
        // so the two differ.
        if (!platform::readAssetFile(assets.resolve(path), bytes, error)) continue;
        hash.add(std::to_string(bytes.size()));
        hash.add(bytes);
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), jsonName), end; it != end; ++it) {
            std::string named = (*it)[1].str();
            // A name is queued only on first sight, so files that name each other do not loop.
            if (seen.size() < kMaxFiles && seen.insert(named).second) next.push_back(std::move(named));
        }
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash.h));
    return out;
}

}  // namespace app
