// Debug panel: two buttons pick a number and play it, either a table lamp
// sequence of the game manager or a pattern of one lamp group.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}
namespace table {
class GameManager;
}

namespace lamps {

class Manager_Led_Animation;

class UI_Debug_Led : public platform::Behaviour {
    PLATFORM_CLASS(UI_Debug_Led)
public:
    platform::Ref<platform::Text> Gui_Txt_Timer;       // shows the selected number
    bool Global_Led = false;                           // pick among the table sequences
    bool Group_Led = false;                            // pick among the patterns of Obj_Grp
    platform::ObjectRef Obj_Grp;                       // that group's object
    platform::Ref<Manager_Led_Animation> obj_Grp;      // its player, taken at start
    platform::ObjectRef obj_Game_Manager;              // else the object "Manager_Game"
    platform::Ref<table::GameManager> gameManager;
    int cmpt = 0;                                      // the selected number
    int HowManyAnim = 0;                               // how many there are to pick from

    void PressButton();  // the next number, wrapping
    void PlayLedAnim();  // plays it

    void onStart() override;

private:
    void show();
};

}  // namespace lamps
