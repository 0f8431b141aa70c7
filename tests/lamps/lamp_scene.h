// Small lamp scenes made in code for the lamp tests.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lamps/blink.h"
#include "lamps/change_sprite_renderer.h"
#include "lamps/led_switch_off.h"
#include "lamps/manager_grp_leds.h"
#include "lamps/manager_led_animation.h"
#include "stand_ins.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace lamps_test {

// One object per lamp; fields set between creation and the creation hooks,
// as scene data would be.
struct LampSetup {
    std::string name = "lamp";
    bool on = false;
    bool blinking = false;
    bool withTimer = false;
    float timer = 0.2f;
    bool withGlow = false;
};

class LampScene {
public:
    float dt = 0.01f;  // seconds per frame

    platform::Engine engine;
    platform::World& world = engine.world();

    platform::SceneObject* managerObject() {
        if (!manager_) manager_ = world.createObject("Manager_Game");
        return manager_;
    }

    lamps::Blink* addBlink() { return managerObject()->addComponent<lamps::Blink>(); }

    template <class Lamp = lamps::ChangeSpriteRenderer>
    Lamp* addLamp(const LampSetup& setup) {
        world.beginCreationBatch();
        platform::SceneObject* o = world.createObject(setup.name);
        auto* lamp = o->addComponent<Lamp>();
        lamp->On = setup.on;
        lamp->b_Blinking = setup.blinking;
        if constexpr (std::is_same_v<Lamp, lamps::ChangeSpriteRenderer>) {
            if (setup.withGlow) lamp->Blyskmobile = world.createObject(setup.name + "_glow", o);
        }
        if (setup.withTimer) o->addComponent<lamps::LedSwitchOff>()->Timer = setup.timer;
        world.endCreationBatch();
        return lamp;
    }

    std::vector<lamps::ChangeSpriteRenderer*> addLamps(int n, const std::string& prefix = "led") {
        std::vector<lamps::ChangeSpriteRenderer*> out;
        for (int i = 0; i < n; ++i) out.push_back(addLamp({.name = prefix + std::to_string(i)}));
        return out;
    }

    StandInManager* addManager() { return managerObject()->addComponent<StandInManager>(); }
    // A manager as during a game: the attract sequence neither starts after
    // the first frame nor again when a sequence ends.
    StandInManager* addManagerWithoutAttract() {
        StandInManager* m = addManager();
        m->lampSequences.Loop_AnimDemoPlayfield = false;
        return m;
    }

    // A lamp group over `leds`, with its patterns (none: the default one),
    // decorative unless `setup` gives it another role.
    lamps::Manager_Led_Animation* addGroup(const std::string& name, const std::vector<lamps::ChangeSpriteRenderer*>& leds,
                                           std::vector<std::vector<std::string>> patterns = {},
                                           const std::string& tag = "Leds_Groups",
                                           const std::function<void(lamps::Manager_Led_Animation&)>& setup = {}) {
        world.beginCreationBatch();
        platform::SceneObject* o = world.createObject(name);
        o->setTag(tag);
        if (tag == "Missions") o->addComponent<StandInMission>();
        auto* group = o->addComponent<lamps::Manager_Led_Animation>();
        group->b_Mission = tag == "Missions";
        group->b_Leds_Grp = tag != "Missions";
        if (!patterns.empty()) {
            group->list_Led_Pattern.clear();
            for (auto& p : patterns) group->list_Led_Pattern.push_back({std::move(p)});
        }
        if (setup) setup(*group);
        auto* list = o->addComponent<lamps::Manager_Grp_Leds>();
        for (auto* l : leds) list->obj_Led.emplace_back(&l->object());
        world.endCreationBatch();
        return group;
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
