/*
 * Steps a number through the available sequences or patterns and plays the selected one. onStart
 * finds the target and reads its count once, PressButton moves the number and updates the text,
 * and PlayLedAnim hands it to the target.
 */
#include "lamps/ui_debug_led.h"

#include <string>

#include "lamps/game_manager_link.h"
#include "lamps/manager_led_animation.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"

namespace lamps {

void UI_Debug_Led::onStart() {
    if (Global_Led) {
        if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");
        if (platform::SceneObject* o = obj_Game_Manager.get()) gameManager = manager::find(*o);
        HowManyAnim = gameManager ? gameManager->HowManyAnimation() : 0;
    }
    // With both flags set, the group's count replaces the global one, and PlayLedAnim plays on
    // both targets.
    if (Group_Led) {
        if (platform::SceneObject* o = Obj_Grp.get()) obj_Grp = o->getComponent<Manager_Led_Animation>();
        HowManyAnim = obj_Grp ? obj_Grp->HowManyAnimation() : 0;
    }
    show();
}

void UI_Debug_Led::PressButton() {
    // With three choices the number runs 0, 1, 2, 0. A count of zero would make the remainder
    // undefined, so the number then just grows.
    cmpt = HowManyAnim != 0 ? (cmpt + 1) % HowManyAnim : cmpt + 1;
    show();
}

void UI_Debug_Led::PlayLedAnim() {
    if (Global_Led && gameManager) gameManager->PlayMultiLeds(cmpt);
    // A number outside the group's patterns is refused by Play_New_Pattern.
    if (Group_Led && obj_Grp) obj_Grp->Play_New_Pattern(cmpt);
}

void UI_Debug_Led::show() {
    if (Gui_Txt_Timer) Gui_Txt_Timer->text = std::to_string(cmpt);
}

PLATFORM_REGISTER(UI_Debug_Led) {
    b.field("Gui_Txt_Timer", &UI_Debug_Led::Gui_Txt_Timer);
    b.field("Global_Led", &UI_Debug_Led::Global_Led);
    b.field("Group_Led", &UI_Debug_Led::Group_Led);
    b.field("Obj_Grp", &UI_Debug_Led::Obj_Grp);
    b.field("obj_Grp", &UI_Debug_Led::obj_Grp);
    b.field("obj_Game_Manager", &UI_Debug_Led::obj_Game_Manager);
    manager::referenceField(b, "gameManager", &UI_Debug_Led::gameManager);
    b.field("cmpt", &UI_Debug_Led::cmpt);
    b.field("HowManyAnim", &UI_Debug_Led::HowManyAnim);
    b.op("PressButton", &UI_Debug_Led::PressButton);
    b.op("PlayLedAnim", &UI_Debug_Led::PlayLedAnim);
}

}  // namespace lamps
