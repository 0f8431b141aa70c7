// Shared by the fuzz targets: a scratch folder of this process for readers that
// only take a path, and an asset store that sees it before the real assets.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/asset_store.h"
#include "platform/log.h"

namespace fuzz {

namespace fs = std::filesystem;

inline const fs::path& scratch() {
    static const fs::path dir = [] {
        // In memory where there is such a folder: the store syncs every write to disk.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("pinball-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code e;
            fs::remove_all(scratch(), e);
        });
        // Refused files log their problems; thousands a second would drown the fuzzer's own lines.
        platform::log::setStderr(false);
        return d;
    }();
    return dir;
}

// Writes the input as `name` in the scratch folder and returns its full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path p = scratch() / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p.string();
}

// Empties the scratch folder (readers may leave files beside their input).
inline void clearScratch() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(scratch(), ec)) fs::remove_all(e.path(), ec);
}

// Scratch folder first, then the authored assets, the fuzz build's generated ones
// (the font atlases a font file names) and the test fixtures.
inline void addRoots(platform::AssetStore& store) {
    store.setRoot(scratch());
    store.addRoot(PINBALL_ASSETS_DIR);
    store.addRoot(PINBALL_GENERATED_ASSETS_DIR);
    store.addRoot(PINBALL_SOURCE_DIR "/tests/fixtures");
}

// One store for the whole run, as in the game: the real templates, textures and
// atlases an input names load once. The input's own path is forgotten before each
// input so that it is always read afresh.
inline platform::AssetStore& storeFor(const std::string& input) {
    static platform::AssetStore store;
    static const bool rooted = (addRoots(store), true);
    (void)rooted;
    store.forget(input);
    return store;
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs one input; whatever the reader lets escape is a finding.
template <class Read>
void guard(Read&& read) {
    read();
}

}  // namespace fuzz
