/*
 * Lets animation events and pause calls act on the object's own animator and scene placement. The
 * animator is looked up on first use and cached in anim, so calls may arrive before onStart.
 */
#include "missions/anim_on_lcd.h"

#include "platform/class_builder.h"
#include "platform/world.h"

namespace missions {

PLATFORM_REGISTER(Anim_On_LCD) {
    b.field("obj_Manager", &Anim_On_LCD::obj_Manager);
    b.field("anim", &Anim_On_LCD::anim);
    b.op("DestoyAnimGameobject", &Anim_On_LCD::DestoyAnimGameobject);
    b.op("Pause_Anim", &Anim_On_LCD::Pause_Anim);
    b.op("MissionStartLCDMobile", &Anim_On_LCD::MissionStartLCDMobile);
    b.op("PlayAnimation", &Anim_On_LCD::PlayAnimation);
    b.op("StopAnimation", &Anim_On_LCD::StopAnimation);
    b.op("Mission_End_Fail", &Anim_On_LCD::Mission_End_Fail);
}

// The returned pointer is not needed; the call is made to fill anim.
void Anim_On_LCD::onStart() { animator(); }

platform::Animator* Anim_On_LCD::animator() {
    // A copy made during a game pause is paused before its first frame.
    if (!anim) anim = object().getComponent<platform::Animator>();
    return anim.get();
}

void Anim_On_LCD::DestoyAnimGameobject() { world().destroy(&object()); }

void Anim_On_LCD::Pause_Anim() {
    // Resuming sets the speed to 1, whatever it was before: a speed of 2 goes to 0, then to 1.
    if (auto* a = animator()) a->speed = a->speed != 0.0f ? 0.0f : 1.0f;
}

void Anim_On_LCD::MissionStartLCDMobile() {
    if (platform::SceneObject* content = find("LCD_Content")) object().setParent(content, true);
}

void Anim_On_LCD::Mission_End_Fail() {
    if (obj_Manager) obj_Manager->sendMessage("Mission_Fail");
}

}  // namespace missions
