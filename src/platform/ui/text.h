// A text label: its text (with rich-text markup and line breaks), font size,
// colour and alignment inside its rectangle. `dotMatrix` draws it in the
// style of the playfield's dot-matrix display.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/field_codec.h"
#include "platform/ui/rich_text.h"

namespace platform {

enum class TextAlignment : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static std::vector<std::pair<const char*, TextAlignment>> list();
};

class Text : public Component {
    PLATFORM_CLASS(Text)
public:
    std::string text;
    int fontSize = 14;         // pixels
    Color color{1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;      // interpret markup; off shows tags as they are
    bool dotMatrix = false;
    bool raycastTarget = false;  // labels let pointer hits through to what lies below

    // The text as styled runs, from this label's size and colour. Parsed when
    // first asked for and again only after the text, size, colour or markup
    // switch changed, so a label drawn every frame is not parsed every frame.
    const RichText& runs() const;
    // The text without markup.
    std::string plainText() const { return runs().plainText(); }

    // Operation for bindings and animation events.
    void SetText(std::string t) { text = std::move(t); }

private:
    // The last parse and what it was made from (the fields are set directly).
    struct Parsed {
        bool valid = false;
        std::string text;
        TextStyle base;
        bool markup = true;
        RichText runs;
    };
    mutable Parsed parsed_;
};

}  // namespace platform
