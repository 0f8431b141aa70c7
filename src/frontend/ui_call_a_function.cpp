/*
 * Passes button presses on to the running table. onStart looks up the game manager, the camera
 * script and the mobile interface objects by name; the operations after it forward to them and do
 * nothing where a reference is empty. Leaving the table goes through two routines that wait for
 * the end of the frame, one quitting the application and the other loading scene 0.
 */
#include "frontend/ui_call_a_function.h"

#include "cameras/camera_movement.h"
#include "platform/application.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "table/manager_game.h"

namespace frontend {

using platform::SceneObject;

// The names must match the scene's objects exactly. An object that is not found leaves its
// reference at the authored value, while one found without the expected component empties it.
void UI_Call_A_Function::onStart() {
    if (SceneObject* o = find("Manager_Game")) manager_Game = o->getComponent<table::Manager_Game>();
    if (SceneObject* o = find("G_UI_Game_Interface_Mobile")) obj_UI = o;
    if (SceneObject* o = find("G_UI_Game_Interface_Mobile_Part2")) obj_UI2 = o;
    if (SceneObject* o = find("Main Camera")) camera_Movement = o->getComponent<cameras::Camera_Movement>();
    if (SceneObject* pauseAndView = find("PauseAndView")) {
        // Tests one object by name. It is applied to PauseAndView itself and then to everything
        // below it, so the button may sit at any depth; if several carry the name, the last one
        // visited is kept.
        auto take = [this](SceneObject& o) {
            if (o.name() == "btn_Mobile_Pause") obj_PauseMobile = &o;
        };
        take(*pauseAndView);
        pauseAndView->forEachDescendant(take);
    }
}

// This and the forwards below share one pattern: a single call on the target, skipped when a scene
// has no such object, so the buttons can stay in scenes without a table.
void UI_Call_A_Function::Debug_ChangeCam() {
    if (camera_Movement) camera_Movement->Selected_Cam();
}
void UI_Call_A_Function::Debug_NewBall() {
    if (manager_Game) manager_Game->F_NewBall();
}
void UI_Call_A_Function::Debug_Ball_Saver_On() {
    if (manager_Game) manager_Game->F_Ball_Saver_On();
}
void UI_Call_A_Function::Debug_Ball_Saver_Off() {
    if (manager_Game) manager_Game->F_Ball_Saver_Off();
}
void UI_Call_A_Function::Debug_ExtraBall() {
    if (manager_Game) manager_Game->F_ExtraBall();
}
void UI_Call_A_Function::Debug_MultiBall() {
    if (manager_Game) manager_Game->F_MultiBall();
}
void UI_Call_A_Function::Debug_PlayMultiLeds() {
    if (manager_Game) manager_Game->F_PlayMultiLeds();
}
void UI_Call_A_Function::Debug_Init_All_Mission() {
    if (manager_Game) manager_Game->F_Init_All_Mission();
}
void UI_Call_A_Function::Debug_Start_Pause_Mode() {
    if (manager_Game) manager_Game->F_Start_Pause_Mode();
}
void UI_Call_A_Function::Debug_Stop_Pause_Mode() {
    if (manager_Game) manager_Game->F_Stop_Pause_Mode();
}
void UI_Call_A_Function::Debug_InsertCoin_GameStart() {
    if (manager_Game) manager_Game->F_InsertCoin_GameStart();
}
void UI_Call_A_Function::Debug_Pause_Game() {
    if (manager_Game) manager_Game->F_Pause_Game();
}
void UI_Call_A_Function::F_Quit_No() {
    if (manager_Game) manager_Game->F_Quit_No();
}
void UI_Call_A_Function::F_Quit_Yes() {
    if (manager_Game) manager_Game->F_Quit_Yes();
}

// The routine is started by its registered name, so the string has to match the entry at the end
// of the file.
void UI_Call_A_Function::Exit_Game() { startRoutine("I_Exit_Game"); }

void UI_Call_A_Function::GoToMAinMenu() {
    // The cover goes up before the routine starts, so it is already active in the frame whose end
    // the routine waits for. Without a BlackScreen the scene change still happens.
    if (BlackScreen) BlackScreen->setActive(true);
    startRoutine("I_F_GoToMAinMenu");
}

// Changes interface objects and no event system: the mobile pause button appears and both parts of
// the mobile interface are hidden. Each reference is tested separately, so a scene with one part
// still works.
void UI_Call_A_Function::DeactivateEventSystem() {
    if (obj_PauseMobile) obj_PauseMobile->setActive(true);
    if (obj_UI) obj_UI->setActive(false);
    if (obj_UI2) obj_UI2->setActive(false);
}

void UI_Call_A_Function::ActivateButtonPausemobile() {
    if (obj_PauseMobile) obj_PauseMobile->setActive(true);
}

platform::Routine UI_Call_A_Function::I_Exit_Game() {
    // Lets the current frame finish before the application is asked to quit.
    co_await platform::WaitForEndOfFrame{};
    engine().app().quit();
}

platform::Routine UI_Call_A_Function::I_F_GoToMAinMenu() {
    // One frame with the black cover drawn before the table goes.
    co_await platform::WaitForEndOfFrame{};
    // Index 0 is the first scene in the build order; the front end's Play loads 1 and 2.
    engine().scenes().loadScene(0);
}

PLATFORM_REGISTER(UI_Call_A_Function) {
    b.field("manager_Game", &UI_Call_A_Function::manager_Game);
    b.field("obj_UI", &UI_Call_A_Function::obj_UI);
    b.field("obj_UI2", &UI_Call_A_Function::obj_UI2);
    b.field("obj_PauseMobile", &UI_Call_A_Function::obj_PauseMobile);
    b.field("camera_Movement", &UI_Call_A_Function::camera_Movement);
    b.field("BlackScreen", &UI_Call_A_Function::BlackScreen);
    b.op("Debug_ChangeCam", &UI_Call_A_Function::Debug_ChangeCam);
    b.op("Debug_NewBall", &UI_Call_A_Function::Debug_NewBall);
    b.op("Debug_Ball_Saver_On", &UI_Call_A_Function::Debug_Ball_Saver_On);
    b.op("Debug_Ball_Saver_Off", &UI_Call_A_Function::Debug_Ball_Saver_Off);
    b.op("Debug_ExtraBall", &UI_Call_A_Function::Debug_ExtraBall);
    b.op("Debug_MultiBall", &UI_Call_A_Function::Debug_MultiBall);
    b.op("Debug_PlayMultiLeds", &UI_Call_A_Function::Debug_PlayMultiLeds);
    b.op("Debug_Init_All_Mission", &UI_Call_A_Function::Debug_Init_All_Mission);
    b.op("Debug_Start_Pause_Mode", &UI_Call_A_Function::Debug_Start_Pause_Mode);
    b.op("Debug_Stop_Pause_Mode", &UI_Call_A_Function::Debug_Stop_Pause_Mode);
    b.op("Debug_InsertCoin_GameStart", &UI_Call_A_Function::Debug_InsertCoin_GameStart);
    b.op("Debug_Pause_Game", &UI_Call_A_Function::Debug_Pause_Game);
    b.op("F_Quit_No", &UI_Call_A_Function::F_Quit_No);
    b.op("F_Quit_Yes", &UI_Call_A_Function::F_Quit_Yes);
    b.op("F_Exit_Game", &UI_Call_A_Function::F_Exit_Game);
    b.op("Exit_Game", &UI_Call_A_Function::Exit_Game);
    b.op("F_GoToMAinMenu", &UI_Call_A_Function::F_GoToMAinMenu);
    b.op("GoToMAinMenu", &UI_Call_A_Function::GoToMAinMenu);
    b.op("DeactivateEventSystem", &UI_Call_A_Function::DeactivateEventSystem);
    b.op("ActivateButtonPausemobile", &UI_Call_A_Function::ActivateButtonPausemobile);
    b.op("ActivateCameraViewButton", &UI_Call_A_Function::ActivateCameraViewButton);
    // Exit_Game and GoToMAinMenu start these two routines by string, so a rename must change both
    // places.
    b.op("I_Exit_Game", &UI_Call_A_Function::I_Exit_Game);
    b.op("I_F_GoToMAinMenu", &UI_Call_A_Function::I_F_GoToMAinMenu);
}

}  // namespace frontend
