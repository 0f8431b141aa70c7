// Material files, with the textures they name.
#include "fuzz_support.h"
#include "platform/render/material.h"

// Loads the bytes as a material through the shared store; a file refused with an error message
// ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("fuzz.mat.json", data, size);
    platform::AssetStore& store = fuzz::storeFor("fuzz.mat.json");
    std::string error;
    fuzz::guard([&] { store.get<platform::Material>("fuzz.mat.json", error); });
    return 0;
}
