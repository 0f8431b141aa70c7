// An interface image: a sprite tinted by a colour, optionally filled only in
// part (progress bars, radial timers).
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/field_codec.h"
#include "platform/ui/sprite.h"

namespace platform {

enum class ImageFill : uint8_t { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<ImageFill> {
    static std::vector<std::pair<const char*, ImageFill>> list();
};

class Image : public Component {
    PLATFORM_CLASS(Image)
public:
    std::shared_ptr<const Sprite> sprite;  // nullptr: a plain rectangle of `color`
    Color color{1.0f};
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;     // 0..1 of the rectangle shown when filled
    bool raycastTarget = true;   // catches pointer hits

    // Operations for bindings and animation events.
    void SetFillAmount(float f) { fillAmount = clamp01(f); }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace platform
