#include "platform/render/light.h"

#include "platform/class_builder.h"

namespace platform {

template <>
struct EnumNames<LightType> {
    static std::vector<std::pair<const char*, LightType>> list() {
        return {{"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot}};
    }
};

float Light::attenuation(float distance) const {
    if (type == LightType::Directional) return 1.0f;
    if (range <= 0.0f) return 0.0f;
    const float x = clamp01(distance / range);
    const float f = 1.0f - x * x;
    return f * f / (1.0f + 25.0f * x * x);
}

Vec3 Light::direction() const { return object().forward(); }

PLATFORM_REGISTER(Light) {
    // "type" names the component class in scene data, so the kind of light goes by another key.
    b.field("lightType", &Light::type);
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("range", &Light::range);
    b.field("spotAngle", &Light::spotAngle);
    b.field("shadows", &Light::shadows);
}

}  // namespace platform
