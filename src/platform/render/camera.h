// A camera: where the world is seen from and how it maps to the screen.
//
// It looks along its object's forward axis (+z), with up along the object's
// +y; the object's scale is ignored. Screen points are pixels from the
// bottom-left corner of the screen (sized by Input::screenWidth/Height);
// viewport points are 0..1 across the camera's own rect. In both, z is the
// distance in world units in front of the camera along its forward axis.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class World;

enum class CameraClear : uint8_t {
    SolidColor,  // colour and depth
    Depth,       // depth only: draws over the cameras before it
    Nothing,
};

class Camera : public Component {
    PLATFORM_CLASS(Camera)
public:
    // ---- scene data
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees; perspective cameras
    float orthographicSize = 5.0f;   // half the view height in world units; orthographic cameras
    float nearClipPlane = 0.3f;      // world units
    float farClipPlane = 1000.0f;    // world units
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0.0f;              // cameras draw in increasing depth
    int cullingMask = -1;            // layers drawn: bit n for layer n

    // The first active and enabled camera tagged "MainCamera", in creation order; nullptr when none.
    static Camera* main(const World& world);
    // Every active and enabled camera, by increasing depth (creation order among equals).
    static std::vector<Camera*> allCameras(const World& world);

    // ---- sizes
    int screenWidth() const;   // pixels, from the input model
    int screenHeight() const;
    // The camera's rect in pixels: x, y from the bottom-left, width, height.
    Vec4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;      // width / height of the pixel rect (1 when it is empty)
    bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1; }

    // ---- matrices (OpenGL conventions: right-handed eye space, clip z in -1..1)
    // World to eye space; mirrors z, so front faces come out clockwise on screen.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // ---- conversions
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point, away from the camera (along forward
    // for orthographic cameras).
    Ray viewportPointToRay(const Vec2& viewport) const;
    Ray screenPointToRay(const Vec2& screen) const;
    Ray screenPointToRay(const Vec3& screen) const { return screenPointToRay(Vec2(screen)); }
};

}  // namespace platform
