// Rich-text markup of text labels, parsed into styled runs:
//   <color=#RRGGBB> / <color=#RRGGBBAA> / <color=red> ... </color>
//   <size=N> ... </size>   (N in pixels; spaces around the value are allowed)
//   <b> ... </b>, <i> ... </i>
// and line breaks ('\n'). Tags nest. Anything that is not a well-formed tag
// (unknown names, bad values, a closing tag that does not close the innermost
// open tag) is kept as text. A tag left open runs to the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

struct TextStyle {
    Color color{1.0f};
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // never holds a line break
    TextStyle style;
    int line = 0;      // 0-based line index
    bool operator==(const TextRun&) const = default;
};

struct RichText {
    std::vector<TextRun> runs;  // in reading order; neighbours of one style on a line are merged
    int lineCount = 1;

    std::string plainText() const;  // the text without markup, lines joined by '\n'
};

// Parses `text` starting from `base`; with `markup` false only lines are split.
RichText parseRichText(std::string_view text, const TextStyle& base, bool markup = true);

// "#RRGGBB", "#RRGGBBAA" or one of the usual colour names; false when it is neither.
bool parseColor(std::string_view text, Color& out);

}  // namespace platform
