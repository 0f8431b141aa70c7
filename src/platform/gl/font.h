// The two interface fonts and the text layout built on them:
//  - BitmapFont: a proportional font in an atlas image (per-glyph rectangle,
//    offset and advance, in atlas pixels; its line height is the size it was
//    drawn at), for ordinary labels;
//  - DotFont: the dot-matrix display's fixed-pitch glyphs as rows of dots.
// Both load through the asset store; the pixels are read on the CPU so that
// layout can be tested without a GL context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace platform {
class AssetStore;
}

namespace platform::gl {

class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle, top row first
        int xoffset = 0, yoffset = 0;    // from the pen and the line's top to the rectangle
        int advance = 0;
        bool present = false;
    };

    // Reads `<path>` (JSON, strictly: unknown keys and values out of range are
    // refused) and the atlas image it names; nullptr with `error` holding every
    // problem as "<file>: <JSON pointer>: <message>".
    static std::shared_ptr<BitmapFont> loadAsset(AssetStore& store, const std::string& path, std::string& error);

    // The glyph of `c`; characters the font lacks give its '?'.
    const Glyph& glyph(unsigned char c) const;

    int lineHeight = 0;  // pixels of the atlas per line; a label's font size is its line height
    int baseline = 0;    // from the line's top
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<uint8_t> atlasRgba;  // straight alpha, top row first

private:
    std::array<Glyph, 256> glyphs_{};
};

class DotFont {
public:
    static constexpr int kMaxRows = 16;
    struct Glyph {
        std::array<uint16_t, kMaxRows> rows{};  // bit c set: column c lit (column 0 is the leftmost)
        bool present = false;
    };

    // As BitmapFont::loadAsset; rows are strings of '#' (lit) and '.' dots.
    static std::shared_ptr<DotFont> loadAsset(AssetStore& store, const std::string& path, std::string& error);

    const Glyph& glyph(unsigned char c) const;
    bool lit(unsigned char c, int col, int row) const;

    int cellWidth = 5;   // dots
    int cellHeight = 8;  // dots, descender included
    int advance = 6;     // dots from one character to the next
    int lineHeight = 9;  // dots from one line to the next

private:
    std::array<Glyph, 256> glyphs_{};
};

// One glyph of laid-out text: its corners in canvas units (y up; bottom-left,
// bottom-right, top-right, top-left) and its atlas rectangle (0..1, v down).
struct GlyphQuad {
    std::array<Vec2, 4> corners;
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    Color color{1.0f};
};

// Lays styled runs out inside `rect` (canvas units, y up): one line per line
// of the text, no wrapping; each run at its own size on the line's shared
// baseline; lines as tall as their largest run; bold doubles the strokes,
// italic slants them.
std::vector<GlyphQuad> layoutText(const RichText& text, const BitmapFont& font, const Rect& rect,
                                  TextAlignment alignment);

// The width and height the text takes (canvas units).
Vec2 measureText(const RichText& text, const BitmapFont& font);

// Dot-matrix layout: the label's rectangle becomes a grid of dots whose pitch
// follows its font size (one line of the font per `fontSize`), leaving a
// border of one dot for the bezel, centred in the rectangle; the text is
// placed on whole dots by the alignment. A run of a larger size draws every
// font dot as a k×k block, k = round(run size / font size).
struct DotMatrixLayout {
    struct Dot {
        int col = 0, row = 0;  // row 0 is the top row
        Color color{1.0f};
    };
    float pitch = 0.0f;  // canvas units between dot centres
    int cols = 0, rows = 0;
    Vec2 origin{0.0f};   // top-left corner of the grid, canvas units, y up
    std::vector<Dot> lit;

    Vec2 centre(int col, int row) const {
        return {origin.x + (static_cast<float>(col) + 0.5f) * pitch, origin.y - (static_cast<float>(row) + 0.5f) * pitch};
    }
};

DotMatrixLayout layoutDotMatrix(const RichText& text, const DotFont& font, const Rect& rect, TextAlignment alignment,
                                int fontSize);

}  // namespace platform::gl
