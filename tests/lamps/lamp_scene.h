// Small lamp scenes made in code for the lamp tests.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "lamps/blink.h"
#include "lamps/lamp.h"
#include "lamps/led_switch_off.h"
#include "lamps/manager_led_animation.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace lamps_test {

// One object per lamp; fields set between creation and the creation hooks,
// as scene data would be.
struct LampSpec {
    std::string name = "lamp";
    bool on = false;
    bool blinking = false;
    bool withTimer = false;
    float timer = 0.2f;
    bool withGlow = false;
};

class LampScene {
public:
    static constexpr float dt = 0.01f;

    platform::Engine engine;
    platform::World& world = engine.world();

    platform::SceneObject* managerObject() {
        if (!manager_) manager_ = world.createObject("Manager_Game");
        return manager_;
    }

    lamps::Blink* addBlink() { return managerObject()->addComponent<lamps::Blink>(); }

    template <class Lamp = lamps::ChangeSpriteRenderer>
    Lamp* addLamp(const LampSpec& spec) {
        world.beginCreationBatch();
        platform::SceneObject* o = world.createObject(spec.name);
        auto* lamp = o->addComponent<Lamp>();
        lamp->On = spec.on;
        lamp->b_Blinking = spec.blinking;
        if constexpr (std::is_same_v<Lamp, lamps::ChangeSpriteRenderer>) {
            if (spec.withGlow) lamp->Blyskmobile = world.createObject(spec.name + "_glow", o);
        }
        if (spec.withTimer) o->addComponent<lamps::LedSwitchOff>()->Timer = spec.timer;
        world.endCreationBatch();
        return lamp;
    }

    std::vector<lamps::ChangeSpriteRenderer*> addLamps(int n, const std::string& prefix = "led") {
        std::vector<lamps::ChangeSpriteRenderer*> out;
        for (int i = 0; i < n; ++i) out.push_back(addLamp({.name = prefix + std::to_string(i)}));
        return out;
    }

    void frame() { engine.runFrame(dt); }
    // Frames of `dt` covering `seconds`.
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) frame();
    }

private:
    platform::SceneObject* manager_ = nullptr;
};

// The look of each lamp, "1" lit and "0" unlit, as a pattern step reads.
template <class Lamps>
std::string looks(const Lamps& lamps) {
    std::string s;
    for (const auto* l : lamps) s += l->showsLitLook() ? '1' : '0';
    return s;
}

}  // namespace lamps_test
