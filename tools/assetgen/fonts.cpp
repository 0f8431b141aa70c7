// Fonts made from our dot glyphs: the display font as data and as a small atlas, and a larger
// proportional interface font whose glyphs are the same dots drawn as smooth round strokes.
#include <nlohmann/json.hpp>

#include "font_data.h"
#include "image.h"

namespace assetgen {
namespace {

using namespace image;

// Turns the dot glyph table into two fonts, each written as a JSON description and a white PNG
// atlas whose alpha holds the shapes. Both walk the codes 32 to 126 in order and measure each
// glyph with inkColumns. The display font copies dots one to one into a fixed grid; the interface
// font renders smooth strokes from strokeDistance, packs the images into rows and only then sizes
// its atlas. Cells outside the grid count as dark, so the stroke code can ask for neighbours past
// an edge without reading beyond the rows.
bool lit(const DotGlyph& g, int col, int row) {
    return col >= 0 && row >= 0 && col < kDotCols && row < kDotRows && g.rows[row][col] == '#';
}

// Columns that hold ink, or {1, 0} for an empty glyph.
std::pair<int, int> inkColumns(const DotGlyph& g) {
    // Both start values lie past the far end, so the first lit dot replaces them. Ink in columns 1
    // to 3 gives {1, 3}.
    int c0 = kDotCols, c1 = -1;
    for (int r = 0; r < kDotRows; ++r)
        for (int c = 0; c < kDotCols; ++c)
            if (lit(g, c, r)) c0 = std::min(c0, c), c1 = std::max(c1, c);
    return c1 < 0 ? std::pair{1, 0} : std::pair{c0, c1};
}

void displayFont(Output& out) {
    nlohmann::json glyphs = nlohmann::json::array();
    // Sixteen columns by six rows make 96 cells for the 95 glyphs. The five dot columns leave
    // three blank ones at the right of each cell.
    constexpr int kCellW = 8, kCellH = 8, kCols = 16;
    Image atlas(kCols * kCellW, 6 * kCellH, {1, 1, 1, 0});
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
        const DotGlyph& g = dotGlyph(char(code));
        const auto [c0, c1] = inkColumns(g);
        nlohmann::json rows = nlohmann::json::array();
        for (const char* r : g.rows) rows.push_back(r);
        glyphs.push_back({{"code", code}, {"char", std::string(1, char(code))}, {"rows", rows},
                          {"inkLeft", c1 < c0 ? 0 : c0}, {"inkWidth", c1 < c0 ? 0 : c1 - c0 + 1}});
        // 'A' is code 65, index 33: column 1, row 2, so its cell starts at pixel (8, 16).
        const int ax = (code - kFirstGlyph) % kCols * kCellW, ay = (code - kFirstGlyph) / kCols * kCellH;
        for (int r = 0; r < kDotRows; ++r)
            for (int c = 0; c < kDotCols; ++c)
                if (lit(g, c, r)) atlas.at(ax + c, ay + r) = {1, 1, 1, 1};
    }
    const nlohmann::json font{
        {"name", "dmd_5x7"},
        {"cellWidth", kDotCols},
        {"cellHeight", kDotRows},
        {"baseline", kDotBaseline},
        {"advance", kDotCols + 1},
        {"lineHeight", kDotRows + 1},
        {"first", int(kFirstGlyph)},
        {"last", int(kLastGlyph)},
        {"atlas", {{"image", "fonts/dmd_5x7.png"}, {"cellWidth", kCellW}, {"cellHeight", kCellH}, {"columns", kCols}}},
        {"glyphs", glyphs},
    };
    out.write("fonts/dmd_5x7.json", font.dump(1) + "\n");
    out.write("fonts/dmd_5x7.png", atlas.png());
}

// Distance in dots from `p` to the strokes of glyph `g`: every lit dot, joined to its lit
// neighbours across and down, and diagonally where no straight path joins them.
float strokeDistance(const DotGlyph& g, Vec2 p) {
    float d = 1e9f;
    for (int r = 0; r < kDotRows; ++r)
        for (int c = 0; c < kDotCols; ++c) {
            if (!lit(g, c, r)) continue;
            const Vec2 a{float(c) + 0.5f, float(r) + 0.5f};
            // Equal end points make a segment of no length, so a dot with no neighbours still
            // comes out as a round spot.
            d = std::min(d, segmentDistance(p, a, a));
            auto join = [&](int dc, int dr) {
                if (lit(g, c + dc, r + dr)) d = std::min(d, segmentDistance(p, a, {a.x + float(dc), a.y + float(dr)}));
            };
            // Only right and down are tried: a left or upper neighbour makes the same join on its
            // own turn.
            join(1, 0);
            join(0, 1);
            // If the cell beside or below is lit, straight strokes already lead to the diagonal
            // dot, and a slanted one would fill the corner.
            if (!lit(g, c + 1, r) && !lit(g, c, r + 1)) join(1, 1);
            if (!lit(g, c - 1, r) && !lit(g, c, r + 1)) join(-1, 1);
        }
    return d;
}

void interfaceFont(Output& out) {
    constexpr int kScale = 4;   // pixels per dot
    constexpr int kPad = 2;     // transparent border round each glyph
    constexpr float kRadius = 0.55f;
    constexpr int kAtlasW = 512;
    const int glyphH = kDotRows * kScale + 2 * kPad;

    struct Placed {
        int code, x, y, w, h, advance;
        Image img;
    };
    // The images wait here because the atlas height is known only once the last glyph has its
    // place.
    std::vector<Placed> placed;
    int penX = 0, penY = 0;
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
        const DotGlyph& g = dotGlyph(char(code));
        // Named copies, not a structured binding: the lambda below captures c0 (clang 14).
        const std::pair<int, int> ink = inkColumns(g);
        const int c0 = ink.first, c1 = ink.second;
        if (c1 < c0) {  // space: advance only
            placed.push_back({code, 0, 0, 0, 0, 3 * kScale, Image(0, 0)});
            continue;
        }
        const int w = (c1 - c0 + 1) * kScale + 2 * kPad;
        Image img(w, glyphH, {1, 1, 1, 0});
        img.each([&](int x, int y, Rgba& px) {
            // Maps the pixel's centre to dot units. At x = 2, the first column after the padding,
            // p.x is c0 + 0.125.
            const Vec2 p{float(x - kPad) / kScale + 0.5f / kScale + float(c0), float(y - kPad) / kScale + 0.5f / kScale};
            // Scaled back to pixels, the unit coverage expects. The radius comes to 2.2 pixels, so
            // the soft edge spills slightly into the padding.
            const float dPx = (strokeDistance(g, p) - kRadius) * kScale;
            px = {1, 1, 1, coverage(dPx)};
        });
        if (penX + w > kAtlasW) penX = 0, penY += glyphH + 1;
        placed.push_back({code, penX, penY, w, glyphH, (c1 - c0 + 2) * kScale, std::move(img)});
        penX += w + 1;
    }
    // Doubles up to a power of two: a last row at 148 needs 184 pixels and gets 256.
    int atlasH = 1;
    while (atlasH < penY + glyphH) atlasH *= 2;
    Image atlas(kAtlasW, atlasH, {1, 1, 1, 0});
    nlohmann::json glyphs = nlohmann::json::array();
    for (const auto& p : placed) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) atlas.at(p.x + x, p.y + y) = p.img.at(x, y);
        // The negative offsets cancel the padding, so the ink's cell starts at the pen and the
        // baseline of 28 counts from the top dot row.
        glyphs.push_back({{"code", p.code}, {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h},
                          {"xoffset", p.w ? -kPad : 0}, {"yoffset", p.w ? -kPad : 0}, {"advance", p.advance}});
    }
    const nlohmann::json font{
        {"name", "ui"},
        {"image", "fonts/ui_font.png"},
        {"imageWidth", kAtlasW},
        {"imageHeight", atlasH},
        {"lineHeight", (kDotRows + 2) * kScale},
        {"baseline", kDotBaseline * kScale},
        {"first", int(kFirstGlyph)},
        {"last", int(kLastGlyph)},
        {"glyphs", glyphs},
    };
    out.write("fonts/ui_font.json", font.dump(1) + "\n");
    out.write("fonts/ui_font.png", atlas.png());
}

}  // namespace

void generateFonts(Output& out) {
    displayFont(out);
    interfaceFont(out);
}

}  // namespace assetgen
