// Binds the in-game interface to its own camera, the one on "Cam_UI".
//
// The engine draws every canvas as an overlay in screen pixels, so the binding
// moves nothing on screen; it is kept so interface code can reach that camera.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Camera;
}

namespace cameras {

class ConnectCameraToUI : public platform::Behaviour {
    PLATFORM_CLASS(ConnectCameraToUI)
public:
    platform::Ref<platform::Camera> worldCamera;  // the interface camera, once found

    void onStart() override;
};

}  // namespace cameras
