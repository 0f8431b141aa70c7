// Scenes by build index, synchronous and asynchronous loading.
#pragma once

namespace platform {

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    // Scene switches asked for during the frame happen here.
    void endOfFrame();

private:
    Engine& engine_;
};

}  // namespace platform
