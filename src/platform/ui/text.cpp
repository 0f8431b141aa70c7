/*
 * Supplies a label's names for the class registry and its parsed text. Text::runs() parses on
 * demand and keeps the result beside the inputs it came from.
 */
#include "platform/ui/text.h"

#include "platform/class_builder.h"

namespace platform {

std::vector<std::pair<const char*, TextAlignment>> EnumNames<TextAlignment>::list() {
    return {{"upperLeft", TextAlignment::UpperLeft},     {"upperCenter", TextAlignment::UpperCenter},
            {"upperRight", TextAlignment::UpperRight},   {"middleLeft", TextAlignment::MiddleLeft},
            {"middleCenter", TextAlignment::MiddleCenter}, {"middleRight", TextAlignment::MiddleRight},
            {"lowerLeft", TextAlignment::LowerLeft},     {"lowerCenter", TextAlignment::LowerCenter},
            {"lowerRight", TextAlignment::LowerRight}};
}

// Returns a reference into the cache, so the runs behind it are replaced when a later call finds a
// change. The cache is mutable, which lets this const method fill it.
const RichText& Text::runs() const {
    const TextStyle base{color, fontSize, false, false};
    // The fields are public and changed without notice, so every input of the parse is compared.
    // `valid` forces the first parse even if the inputs equal the cache's defaults.
    if (!parsed_.valid || parsed_.text != text || parsed_.base != base || parsed_.markup != richText) {
        parsed_.runs = parseRichText(text, base, richText);
        parsed_.text = text;
        parsed_.base = base;
        parsed_.markup = richText;
        parsed_.valid = true;
    }
    return parsed_.runs;
}

PLATFORM_REGISTER(Text) {
    b.field("text", &Text::text);
    b.field("fontSize", &Text::fontSize);
    b.field("color", &Text::color);
    b.field("alignment", &Text::alignment);
    b.field("richText", &Text::richText);
    b.field("dotMatrix", &Text::dotMatrix);
    b.field("raycastTarget", &Text::raycastTarget);
    b.op("SetText", &Text::SetText);
}

}  // namespace platform
