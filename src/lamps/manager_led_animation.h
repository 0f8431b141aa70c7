// A lamp group: an ordered list of lamps and a list of patterns, played one
// at a time as timed steps. When a pattern ends the group restores its lamps
// to what they mean in the game, by the role the scene gives it.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/field_codec.h"
#include "platform/object_ref.h"

namespace table {
class GameManager;
}

namespace lamps {

class ChangeSpriteRenderer;

// One pattern: step k is entry k; character i of a step is lamp i, "1" lit,
// anything else (or nothing) unlit.
struct List_Led_Pattern {
    std::vector<std::string> pattern;
};

class Manager_Led_Animation : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Led_Animation)
public:
    platform::ObjectRef obj_Game_Manager;              // else the object "Manager_Game"
    platform::Ref<table::GameManager> gameManager;     // the game manager on it
    std::vector<platform::ObjectRef> obj_Led;          // the lamps in pattern order
    std::vector<platform::Ref<ChangeSpriteRenderer>> Led_Renderer;  // the lamp of each entry
    std::vector<List_Led_Pattern> list_Led_Pattern{List_Led_Pattern{}};  // numbered from 0
    float timeBetweenTwoLight = 0.1f;  // seconds per step, before the time scale
    float TimeScale = 1.0f;            // the global time scale read at start
    bool Led_Anim_isPlaying = false;
    int isPlaying_Pattern = 0;
    int count = 0;                     // current step
    float Timer = 0.0f;                // step clock
    float target = 0.0f;               // clock time of the next step
    bool b_Pause = false;
    // Roles, tested in this order; the first one set decides the restore.
    bool b_Mission = true;                   // through the mission ("Init_Leds_State")
    bool b_extraBall_or_BallSaver = false;   // lamp 0 extra ball, lamp 1 ball saver
    bool b_Multiplier = false;               // the multiplier lamps
    bool b_Leds_Grp = false;                 // decorative: all dark
    bool b_Mission_Leds_Grp = false;         // each lamp its mission-complete mark
    bool b_Mission_Leds_Mission_Part = false;  // each lamp its part-in-progress mark

    // Sets the lamp list (the group's own when it has one) and, when pattern 0
    // is empty, a running light that passes along the group twice.
    void Init_Obj_Led_Animation(std::vector<platform::ObjectRef> tmp_obj_Led);
    // Starts pattern `num` at its first step, replacing a playing one; refused
    // while paused and for a pattern the group does not have.
    void Play_New_Pattern(int num);
    // Shows step `count` of pattern `num`.
    void Animation_Leds(int num);
    // Lights lamp i exactly when i < multiplier / 2 (none below x2).
    void init_Multiplier_Leds();
    void Pause_Anim() { b_Pause = !b_Pause; }
    void Start_Pause_Anim() { b_Pause = true; }
    void Stop_Pause_Anim() { b_Pause = false; }
    int HowManyAnimation() const { return static_cast<int>(list_Led_Pattern.size()); }

    void onStart() override;
    void onUpdate() override;

private:
    void patternEnded();
    void restoreByRole();
    void setLamp(size_t i, bool lit);
};

}  // namespace lamps

namespace platform {

// A pattern as scene data: {"pattern": ["100", "010"]}.
template <>
struct FieldCodec<lamps::List_Led_Pattern> {
    static std::string typeName() { return "lamp pattern"; }
    static void read(const nlohmann::json& j, lamps::List_Led_Pattern& out, LoadContext& ctx);
    static nlohmann::json write(const lamps::List_Led_Pattern& p);
};

}  // namespace platform
