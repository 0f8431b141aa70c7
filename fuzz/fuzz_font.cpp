// Font files, both kinds on the same bytes: the label font and the dot-matrix font.
#include "fuzz_support.h"
#include "platform/gl/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("fuzz.font.json", data, size);
    platform::AssetStore& store = fuzz::storeFor("fuzz.font.json");
    std::string error;
    fuzz::guard([&] {
        store.get<platform::gl::BitmapFont>("fuzz.font.json", error);
        store.get<platform::gl::DotFont>("fuzz.font.json", error);
    });
    return 0;
}
