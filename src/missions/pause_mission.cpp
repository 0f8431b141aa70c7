/*
 * Keeps two independent pause states for a mission: `Pause`, switched by the start and stop calls,
 * and `gamePaused_`, which flips on each game pause or resume. Each change is announced as a
 * message to the mission's own object after the state is updated, so a handler that reads it back
 * sees the new value. The lamp player is looked up on first need and cached once found.
 */
#include "missions/pause_mission.h"

#include "lamps/change_sprite_renderer.h"
#include "lamps/manager_led_animation.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace missions {

PLATFORM_REGISTER(Pause_Mission) {
    b.field("Led", &Pause_Mission::Led);
    b.field("Led_Renderer", &Pause_Mission::Led_Renderer);
    b.field("manager_Led_Animation", &Pause_Mission::manager_Led_Animation);
    b.field("Pause", &Pause_Mission::Pause);
    b.op("Start_Pause_Mission", &Pause_Mission::Start_Pause_Mission);
    b.op("Stop_Pause_Mission", &Pause_Mission::Stop_Pause_Mission);
    b.op("Return_Pause", &Pause_Mission::Return_Pause);
    b.op("Pause_Game", &Pause_Mission::Pause_Game);
    b.op("Init_led_Mission_In_Progress", &Pause_Mission::Init_led_Mission_In_Progress);
    b.op("Init_led_Part1_In_Progress", &Pause_Mission::Init_led_Part1_In_Progress);
}

void Pause_Mission::onStart() { lampPlayer(); }

lamps::Manager_Led_Animation* Pause_Mission::lampPlayer() {
    // The game may be paused before this mission's first frame.
    if (!manager_Led_Animation) manager_Led_Animation = object().getComponent<lamps::Manager_Led_Animation>();
    return manager_Led_Animation.get();
}

void Pause_Mission::Start_Pause_Mission() {
    Pause = true;
    object().sendMessage("Pause_Start");
}

void Pause_Mission::Stop_Pause_Mission() {
    Pause = false;
    object().sendMessage("Pause_Stop");
}

// There is no separate resume call: the second call undoes the first, so calls must come in pairs.
void Pause_Mission::Pause_Game() {
    gamePaused_ = !gamePaused_;
    if (auto* leds = lampPlayer()) leds->Pause_Anim();
    object().sendMessage("Pause_Game_Mission");
}

void Pause_Mission::Init_Obj_Pause_Mission(std::vector<platform::ObjectRef> tmp_obj_Led) {
    if (Led.empty()) Led = std::move(tmp_obj_Led);
    // Rebuilt from scratch, so a second call does not append the same renderers twice.
    Led_Renderer.clear();
    for (const platform::ObjectRef& lamp : Led)
        if (lamp) Led_Renderer.push_back(lamp->getComponent<lamps::ChangeSpriteRenderer>());
}

}  // namespace missions
