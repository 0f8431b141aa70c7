// Our dot-matrix glyphs: ASCII 32..126, five dots wide, seven above the baseline and one
// descender row below it. Both the display font and the interface font are made from them.
#pragma once

namespace assetgen {

constexpr int kDotCols = 5;
constexpr int kDotRows = 8;      // rows 0..6 stand on the baseline, row 7 is the descender
constexpr int kDotBaseline = 7;  // the baseline lies under row 6
constexpr char kFirstGlyph = 32, kLastGlyph = 126;

struct DotGlyph {
    char ch;
    const char* rows[kDotRows];  // '#' lit, '.' dark, kDotCols characters each
};

// The glyph of `c`; characters outside 32..126 give the '?' glyph.
const DotGlyph& dotGlyph(char c);

}  // namespace assetgen
