#include "playfield/flippers.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "table/manager_input_setting.h"

namespace playfield {

PLATFORM_REGISTER(Flippers) {
    b.field("_GetButton", &Flippers::_GetButton);
    b.field("name_F", &Flippers::name_F);
    b.field("b_Flipper_Left", &Flippers::b_Flipper_Left);
    b.field("b_Flipper_Right", &Flippers::b_Flipper_Right);
    b.field("Activate", &Flippers::Activate);
    b.field("b_Pause", &Flippers::b_Pause);
    b.field("b_Debug", &Flippers::b_Debug);
    b.op("F_InputGetButton", &Flippers::F_InputGetButton);
    b.op("F_Activate", &Flippers::F_Activate);
    b.op("F_Desactivate", &Flippers::F_Desactivate);
    b.op("F_Pause_Start", &Flippers::F_Pause_Start);
    b.op("F_Pause_Stop", &Flippers::F_Pause_Stop);
}

void Flippers::onCreate() {
    if (platform::SceneObject* manager = find("Manager_Game")) {
        obj_Game_Manager = manager;
        gameManager_Input = manager->getComponent<table::Manager_Input_Setting>();
    }
}

void Flippers::F_InputGetButton() {
    _GetButton = true;
    if (!gameManager_Input) return;
    if (b_Flipper_Left) name_F = gameManager_Input->F_flipper_Left();
    if (b_Flipper_Right) name_F = gameManager_Input->F_flipper_Right();
}

}  // namespace playfield
