// Keeps the dot-matrix display panel at its place on the screen. In landscape
// it sits at its authored corner; in portrait it shows only with the camera's
// whole-table views (3 and 4), centred near the top edge, and hides with the
// others. A panel in the 3D scene is put at that viewport point at a distance
// in front of the camera; an interface panel is anchored at it.
#pragma once

#include "cameras/camera_smooth_follow.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/render/camera.h"

namespace missions {

class LCD_Screen : public platform::Behaviour {
    PLATFORM_CLASS(LCD_Screen)
public:
    float Screen_Position_X = 0.15f;  // landscape place, viewport units from the bottom left
    float Screen_Position_Y = 0.9f;
    float Screen_Position_Z = 8.5f;   // world units in front of the camera
    platform::Ref<platform::Camera> cam;  // the main camera when none is given
    platform::Ref<cameras::CameraSmoothFollow> MainCam;  // the rig on "Pivot_Cam"
    platform::ObjectRef lCD_Screen;                      // the panel
    bool OneTime = true;  // the panel is hidden, or not shown yet: show it at the next visible place

    void onStart() override;
    void onUpdate() override;

private:
    void place(float x, float y);
    void show(bool visible);
    int cameraStyle() const;
};

}  // namespace missions
