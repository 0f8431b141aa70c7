// Scene files, with the templates and assets they name.
#include <vector>

#include "fuzz_support.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One store for the run: real templates and textures load once, as in the game.
    static platform::AssetStore store;
    static const bool rooted = (fuzz::addRoots(store), true);
    (void)rooted;
    std::vector<std::string> errors;
    fuzz::guard([&] { platform::SceneLoader::parseScene(store, "fuzz.json", fuzz::text(data, size), errors); });
    return 0;
}
