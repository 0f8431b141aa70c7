/*
 * Places a panel and shows or hides it according to the screen's orientation and, in portrait, the
 * camera view. onUpdate repeats the placement so that it follows a rotation, while OneTime limits
 * the activation calls to changes. OneTime is true while the panel still has to be shown and false
 * once it is visible.
 */
#include "missions/lcd_screen.h"

#include "platform/class_builder.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace missions {

PLATFORM_REGISTER(LCD_Screen) {
    b.field("Screen_Position_X", &LCD_Screen::Screen_Position_X);
    b.field("Screen_Position_Y", &LCD_Screen::Screen_Position_Y);
    b.field("Screen_Position_Z", &LCD_Screen::Screen_Position_Z);
    b.field("cam", &LCD_Screen::cam);
    b.field("MainCam", &LCD_Screen::MainCam);
    b.field("lCD_Screen", &LCD_Screen::lCD_Screen);
    b.field("OneTime", &LCD_Screen::OneTime);
}

namespace {
// Portrait shows the panel only over the camera's whole-table views.
constexpr float kPortraitX = 0.5f, kPortraitTopY = 0.94f;
}  // namespace

// Starting in landscape sets OneTime, so the first update activates the panel. In portrait the
// flag follows the panel's own state, so a visible one can still be hidden by the camera view.
void LCD_Screen::onStart() {
    if (!cam) cam = platform::Camera::main(world());
    // A panel authored hidden is not on the screen yet either.
    OneTime = input().screenWidth() >= input().screenHeight() || (lCD_Screen && !lCD_Screen->activeSelf());
    place(Screen_Position_X, Screen_Position_Y);
    if (platform::SceneObject* pivot = find("Pivot_Cam")) MainCam = pivot->getComponent<cameras::CameraSmoothFollow>();
}

void LCD_Screen::onUpdate() {
    const int w = input().screenWidth(), h = input().screenHeight();
    // A square screen matches neither branch and keeps the last placement and visibility.
    if (w < h) {
        const int style = cameraStyle();
        if (style == 3 || style == 4) {
            place(kPortraitX, kPortraitTopY);
            if (OneTime) {
                show(true);
                OneTime = false;
            }
        } else {
            // The position is updated even while the panel is hidden.
            place(kPortraitX, Screen_Position_Y);
            if (!OneTime) {
                show(false);
                OneTime = true;
            }
        }
    } else if (w > h) {
        // Landscape ignores the camera view, so a panel hidden in portrait comes back after
        // rotation.
        place(Screen_Position_X, Screen_Position_Y);
        if (OneTime) {
            show(true);
            OneTime = false;
        }
    }
}

int LCD_Screen::cameraStyle() const {
    // Without a rig the camera stands still over the table, as views 3 and 4 do.
    return MainCam ? MainCam->F_ReturnLastCam() : 3;
}

void LCD_Screen::place(float x, float y) {
    if (!lCD_Screen) return;
    if (auto* rect = lCD_Screen->getComponent<platform::RectTransform>()) {
        // Equal anchors pin the panel to one point of its parent, and the zero offset keeps it
        // there. For 0.5 and 0.94 that is halfway across and 94 percent up.
        rect->anchorMin = rect->anchorMax = platform::Vec2(x, y);
        rect->anchoredPosition = platform::Vec2(0.0f);
        return;
    }
    // A panel without a RectTransform is a world object, so the same fractions go through the
    // camera, with Screen_Position_Z as the depth.
    if (cam) lCD_Screen->setPosition(cam->viewportToWorldPoint(platform::Vec3(x, y, Screen_Position_Z)));
}

void LCD_Screen::show(bool visible) {
    if (lCD_Screen) lCD_Screen->setActive(visible);
}

}  // namespace missions
