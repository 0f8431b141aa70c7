/*
 * At start the object "Cam_UI" is looked up and its camera kept; if either is missing, worldCamera
 * stays as it was.
 */
#include "cameras/connect_camera_to_ui.h"

#include "platform/class_builder.h"
#include "platform/render/camera.h"

namespace cameras {

PLATFORM_REGISTER(ConnectCameraToUI) { b.field("worldCamera", &ConnectCameraToUI::worldCamera); }

void ConnectCameraToUI::onStart() {
    if (platform::SceneObject* o = find("Cam_UI"))
        if (auto* c = o->getComponent<platform::Camera>()) worldCamera = c;
}

}  // namespace cameras
