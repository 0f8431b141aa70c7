// Test-only behaviours for the scene tests: every field kind the loader reads,
// and a journal of the creation hooks (registered in scene_loader_test.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/scene/template.h"
#include "platform/scene_object.h"

namespace scene_test {

std::vector<std::string>& journal();

class SceneMark : public platform::Behaviour {
    PLATFORM_CLASS(SceneMark)
};

class SceneProbe : public platform::Behaviour {
    PLATFORM_CLASS(SceneProbe)
public:
    std::string label = "probe";
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    platform::Vec3 offset{0.0f};
    std::vector<int> scores;
    platform::ObjectRef target;
    platform::Ref<SceneProbe> peer;
    platform::Ref<SceneMark> mark;
    std::shared_ptr<const platform::Template> spawn;

    // Records what the hook sees: references are resolved before any hook.
    void onCreate() override { journal().push_back(label + ".create" + (target ? " target=" + target->name() : "")); }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void onStart() override { journal().push_back(label + ".start"); }
};

}  // namespace scene_test
