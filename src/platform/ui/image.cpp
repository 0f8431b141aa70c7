/*
 * Gives the fill modes the names that stand for them in data and registers the image's fields and
 * operations by name, so that an operation call can reach SetFillAmount, which clamps to 0..1, or
 * SetAlpha, which doesn't.
 */
#include "platform/ui/image.h"

#include "platform/class_builder.h"

namespace platform {

std::vector<std::pair<const char*, ImageFill>> EnumNames<ImageFill>::list() {
    return {{"none", ImageFill::None}, {"horizontal", ImageFill::Horizontal}, {"vertical", ImageFill::Vertical},
            {"radial", ImageFill::Radial}};
}

PLATFORM_REGISTER(Image) {
    b.field("sprite", &Image::sprite);
    b.field("color", &Image::color);
    b.field("fill", &Image::fill);
    b.field("fillAmount", &Image::fillAmount);
    b.field("raycastTarget", &Image::raycastTarget);
    b.op("SetFillAmount", &Image::SetFillAmount);
    b.op("SetAlpha", &Image::SetAlpha);
}

}  // namespace platform
