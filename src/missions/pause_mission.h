// A mission's pause switch: the game manager holds a mission with it while
// another runs its second part (the mission pause), and freezes it with the
// table (the game pause). The mission itself answers the messages it sends.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace lamps {
class ChangeSpriteRenderer;
class Manager_Led_Animation;
}  // namespace lamps

namespace missions {

class Pause_Mission : public platform::Behaviour {
    PLATFORM_CLASS(Pause_Mission)
public:
    std::vector<platform::ObjectRef> Led;  // the mission's lamps; its combined list when empty
    std::vector<platform::Ref<lamps::ChangeSpriteRenderer>> Led_Renderer;  // the lamp of each entry of Led
    platform::Ref<lamps::Manager_Led_Animation> manager_Led_Animation;    // the mission's own lamp player
    bool Pause = false;                                                    // the mission pause is on

    void onStart() override;

    // Holds the mission ("Pause_Start" to its own object) / lets it go ("Pause_Stop").
    void Start_Pause_Mission();
    void Stop_Pause_Mission();
    bool Return_Pause() const { return Pause; }
    // Each game pause and resume: toggles the lamp player, then "Pause_Game_Mission".
    void Pause_Game();
    // True between a game pause and its resume.
    bool Return_Pause_Game() const { return gamePaused_; }

    // The mission hands over its combined lamp list before the first frame;
    // an authored list is kept.
    void Init_Obj_Pause_Mission(std::vector<platform::ObjectRef> tmp_obj_Led);
    // The in-progress lamps are switched by the mission itself.
    void Init_led_Mission_In_Progress(platform::ObjectRef) {}
    void Init_led_Part1_In_Progress(platform::ObjectRef) {}

private:
    lamps::Manager_Led_Animation* lampPlayer();

    bool gamePaused_ = false;
};

}  // namespace missions
