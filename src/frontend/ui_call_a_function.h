// The dispatcher behind the game interface's buttons: each operation forwards
// to the table's game manager or camera driver, or switches interface groups.
// It holds no rules of its own; whether a call has an effect (while paused,
// say) is the manager's business.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace cameras {
class Camera_Movement;
}
namespace table {
class Manager_Game;
}

namespace frontend {

class UI_Call_A_Function : public platform::Behaviour {
    PLATFORM_CLASS(UI_Call_A_Function)
public:
    platform::Ref<table::Manager_Game> manager_Game;
    platform::ObjectRef obj_UI;           // "G_UI_Game_Interface_Mobile"
    platform::ObjectRef obj_UI2;          // "G_UI_Game_Interface_Mobile_Part2"
    platform::ObjectRef obj_PauseMobile;  // "btn_Mobile_Pause" under "PauseAndView"
    platform::Ref<cameras::Camera_Movement> camera_Movement;
    platform::ObjectRef BlackScreen;      // covers the screen while the main menu loads

    void onStart() override;

    // ---- debug buttons
    void Debug_ChangeCam();
    void Debug_NewBall();
    void Debug_Ball_Saver_On();
    void Debug_Ball_Saver_Off();
    void Debug_ExtraBall();
    void Debug_MultiBall();
    void Debug_PlayMultiLeds();
    void Debug_Init_All_Mission();
    void Debug_Start_Pause_Mode();
    void Debug_Stop_Pause_Mode();
    void Debug_InsertCoin_GameStart();
    void Debug_Pause_Game();

    // ---- the quit confirmation and leaving the table
    void F_Quit_No();
    void F_Quit_Yes();
    void F_Exit_Game() { Exit_Game(); }
    void Exit_Game();
    void F_GoToMAinMenu() { GoToMAinMenu(); }
    void GoToMAinMenu();

    // ---- interface groups
    void DeactivateEventSystem();
    void ActivateButtonPausemobile();
    void ActivateCameraViewButton() {}

    // ---- timed routines
    platform::Routine I_Exit_Game();
    platform::Routine I_F_GoToMAinMenu();
};

}  // namespace frontend
