#include "platform/scene/scene_manager.h"

namespace platform {

void SceneManager::endOfFrame() {}

}  // namespace platform
