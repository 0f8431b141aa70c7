// Animator controller files: parameters, clips, states and transitions.
#include "fuzz_support.h"
#include "platform/animation/animator_controller.h"

// Each input overwrites the same scratch file, which the shared store then loads by name; a
// refusal reported through error is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("fuzz.anim.json", data, size);
    platform::AssetStore& store = fuzz::storeFor("fuzz.anim.json");
    std::string error;
    fuzz::guard([&] { store.get<platform::AnimatorController>("fuzz.anim.json", error); });
    return 0;
}
