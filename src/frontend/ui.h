// Fades a panel in and out through its group alpha. A fade-in ends with the
// panel shown and catching hits; a fade-out turns input off first and ends
// with the panel hidden and inactive. Starting one fade stops the other.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class CanvasGroup;
}

namespace frontend {

class UI : public platform::Behaviour {
    PLATFORM_CLASS(UI)
public:
    platform::Ref<platform::CanvasGroup> group;  // the panel's own group, taken before the first frame
    float speed = 2.0f;                          // seconds that scale both fades
    float t = 0.0f;                              // progress of the running fade
    platform::RoutineHandle co;                  // the last fade-out started
    platform::RoutineHandle co1;                 // the last fade-in started

    void onCreate() override;
    void onStart() override;

    void F_Fade_In();
    void F_Fade_Out();
    platform::Routine F_FadeIn();
    platform::Routine F_FadeOut();
    void F_Activate();
    void F_Deactivate();
    void Activate_Obj();
    void Deactivate_Obj();
    bool F_Interactable() const;
    void F_EnableInteractable();
    void F_DisableInteractable();

private:
    void takeGroup();
};

}  // namespace frontend
