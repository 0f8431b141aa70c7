// Template files (one object tree), read from a path as the loader does.
#include <vector>

#include "fuzz_support.h"
#include "platform/scene/scene_description.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("template.json", data, size);
    platform::AssetStore& store = fuzz::storeFor("template.json");
    platform::ObjectDescription out;
    std::vector<std::string> errors;
    fuzz::guard([&] { platform::SceneLoader::parseTemplateFile(store, "template.json", out, errors); });
    return 0;
}
