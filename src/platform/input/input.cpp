#include "platform/input/input.h"

namespace platform {

void Input::beginFrame(const Time&) {}
void Input::endFrame() {}

}  // namespace platform
