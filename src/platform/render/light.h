// A light source. Directional lights shine along the object's forward axis;
// point lights from its position within `range`; spot lights along forward
// within `range` and a cone of `spotAngle`.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

enum class LightType : uint8_t { Directional, Point, Spot };

class Light : public Component {
    PLATFORM_CLASS(Light)
public:
    LightType type = LightType::Point;
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // world units; point and spot lights
    float spotAngle = 30.0f;  // full cone angle in degrees; spot lights
    bool shadows = false;     // casts shadows (directional lights only, for now)

    // Light reaching a point at `distance` from a point or spot light, as a
    // factor 0..1: 1 at the light, falling smoothly to 0 at `range`.
    float attenuation(float distance) const;
    // Forward axis of the object (the direction directional and spot lights shine in).
    Vec3 direction() const;
};

}  // namespace platform
