/*
 * Loads two kinds of font from JSON and turns styled text into either textured quads or lit dots
 * on a grid. Each loader fills a shared font inside a callback run by readDataFile and hands the
 * font out only when that call succeeds. measureLines supplies the line sizes to both measureText
 * and layoutText, so the measured and the drawn text agree. Both layouts work in the same order:
 * line sizes, then line tops and starting pens from the alignment, then the runs in sequence, with
 * one pen per line that carries on from run to run.
 */
#include "platform/gl/font.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/asset_store.h"
#include "platform/load_context.h"
#include "platform/object_reader.h"
#include "platform/render/texture.h"

namespace platform::gl {
namespace {

constexpr bool kRequired = ObjectReader::kRequired;
// Matches the 256 entries of the glyph tables, so a code that passed this range can index them
// without another check.
constexpr FieldRange kCharacterCode{0, 255};
constexpr FieldRange kAtlasPixels{0, 16384};
// Offsets may be negative, since a glyph's picture may start left of its pen or above the line's
// top.
constexpr FieldRange kGlyphOffset{-16384, 16384};

// Keys the font generator writes for people and tools; the game reads none of them.
void readNotes(ObjectReader& r) {
    // The values land in locals and are dropped, but "first" and "last" are still held to the
    // character-code range.
    std::string name;
    int first = 0, last = 0;
    r.read("name", name);
    r.read("first", first, kCharacterCode);
    r.read("last", last, kCharacterCode);
}

// "glyphs": a list of glyph objects, each with its character code.
template <class ReadGlyph>
void readGlyphs(ObjectReader& r, LoadContext& ctx, ReadGlyph readGlyph) {
    // A callback that rejects its glyph returns without ending the loop, so one load can report
    // problems in several glyphs.
    const nlohmann::json* glyphs = r.find("glyphs");
    if (!glyphs) {
        // Added only while the reader is still ok, so an object that has already failed does not
        // get this as a second complaint.
        if (r.ok()) ctx.error("missing \"glyphs\"");
        return;
    }
    LoadPathScope scope(ctx, "glyphs");
    if (!glyphs->is_array()) {
        ctx.error("expected a list of glyphs");
        return;
    }
    for (size_t i = 0; i < glyphs->size(); ++i) {
        // Errors raised inside the callback carry the element's position, such as [3], along with
        // "glyphs".
        LoadPathScope item(ctx, "[" + std::to_string(i) + "]");
        readGlyph((*glyphs)[i], ctx);
    }
}

// Where a line (or block) starts inside the room it has: 0 at the start, 1 at the end.
float horizontalShare(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return 0.5f;
        case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// 0: the block hangs from the top, 1: it stands on the bottom.
float verticalShare(TextAlignment a) {
    // The spare height is counted downwards from the top, so a share of 1 puts the whole of it
    // above the block. The upper alignments fall to the default.
    switch (a) {
        case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return 0.5f;
        case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// A point 10 units above the baseline moves 2 to the right, one 5 below it moves 1 to the left,
// and the baseline itself stays put.
constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline
// Multiplied by the run's scale before use, so the two strokes keep their proportion at any font
// size.
constexpr float kBoldShift = 2.0f;    // atlas pixels between the two strokes of bold text

// Sizes of one line, with its pen starting at 0. The width ends at the last ink, so trailing
// spaces do not count when the line is aligned.
struct LineMetrics {
    float width = 0.0f;   // ink extent, canvas units
    float height = 0.0f;  // of the largest run
    float ascent = 0.0f;  // baseline below the line's top
};

// Canvas units per atlas pixel: size 16 with a font line height of 32 gives 0.5. The lower bound
// of 1 avoids a division by zero for a font whose line height was never set.
float runScale(const TextRun& r, const BitmapFont& font) {
    return static_cast<float>(r.style.size) / static_cast<float>(std::max(1, font.lineHeight));
}

std::vector<LineMetrics> measureLines(const RichText& text, const BitmapFont& font) {
    std::vector<LineMetrics> lines(static_cast<size_t>(std::max(1, text.lineCount)));
    std::vector<float> pen(lines.size(), 0.0f);
    for (const TextRun& r : text.runs) {
        // layoutText skips runs with the same test; the two must agree or the pens and sizes would
        // not belong together.
        if (r.line < 0 || static_cast<size_t>(r.line) >= lines.size()) continue;
        LineMetrics& m = lines[static_cast<size_t>(r.line)];
        const float s = runScale(r, font);
        m.height = std::max(m.height, static_cast<float>(r.style.size));
        // The largest scaled baseline wins. With a baseline of 24 in a line height of 32, runs of
        // size 16 and 32 give 12 and 24, so the line's baseline is 24 below its top.
        m.ascent = std::max(m.ascent, static_cast<float>(font.baseline) * s);
        float& x = pen[static_cast<size_t>(r.line)];
        // Bold widens both the ink and the advance by the stroke shift. layoutText adds the same
        // amount, and a change in one has to be made in the other.
        const float bold = r.style.bold ? kBoldShift * s : 0.0f;
        for (const char ch : r.text) {
            const BitmapFont::Glyph& g = font.glyph(static_cast<unsigned char>(ch));
            // Ink ends where the glyph's picture ends; spaces only move the pen.
            if (g.w > 0) m.width = std::max(m.width, x + static_cast<float>(g.xoffset + g.w) * s + bold);
            x += static_cast<float>(g.advance) * s + bold;
        }
    }
    // An empty line still takes the height of the label's own size.
    float fallback = 0.0f;
    // The height lent to empty lines is that of the tallest line. With no runs at all, the heights
    // stay 0.
    for (const LineMetrics& m : lines) fallback = std::max(fallback, m.height);
    for (LineMetrics& m : lines)
        if (m.height == 0.0f) m.height = fallback;
    return lines;
}

}  // namespace

// ---------------------------------------------------------------- bitmap font

std::shared_ptr<BitmapFont> BitmapFont::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto font = std::make_shared<BitmapFont>();
    std::string image;
    const bool read = readDataFile(store, path, error, [&](const nlohmann::json& j, FileLoadContext& ctx) {
        ObjectReader r(j, ctx, {"name", "first", "last", "lineHeight", "baseline", "image", "imageWidth", "imageHeight",
                                "glyphs"});
        readNotes(r);
        // These two are only checked for their range; the atlas size used for texture coordinates
        // comes from the loaded image further down.
        int imageWidth = 0, imageHeight = 0;
        r.read("imageWidth", imageWidth, kAtlasPixels);
        r.read("imageHeight", imageHeight, kAtlasPixels);
        r.read("lineHeight", font->lineHeight, kRequired, FieldRange{1, 4096});
        r.read("baseline", font->baseline, FieldRange{0, 4096});
        // The has test keeps this message for a key that is there but holds an empty path.
        if (r.read("image", image, kRequired) && r.has("image") && image.empty()) {
            LoadPathScope scope(ctx, "image");
            ctx.error("expected the atlas image's asset path");
        }
        readGlyphs(r, ctx, [&](const nlohmann::json& gj, LoadContext& gctx) {
            ObjectReader g(gj, gctx, {"code", "char", "x", "y", "w", "h", "xoffset", "yoffset", "advance"});
            int code = -1;
            std::string character;
            Glyph out;
            g.read("char", character);
            // The chain stops at the first field that fails, so the glyph's later fields are not
            // read.
            const bool ok = g.read("code", code, kRequired, kCharacterCode) && g.read("x", out.x, kAtlasPixels) &&
                            g.read("y", out.y, kAtlasPixels) && g.read("w", out.w, kAtlasPixels) &&
                            g.read("h", out.h, kAtlasPixels) && g.read("xoffset", out.xoffset, kGlyphOffset) &&
                            g.read("yoffset", out.yoffset, kGlyphOffset) &&
                            g.read("advance", out.advance, kAtlasPixels);
            // A rejected glyph leaves its table entry as it was. When a code appears twice, the
            // later valid glyph replaces the earlier one.
            if (!ok || !g.ok()) return;
            out.present = true;
            font->glyphs_[static_cast<size_t>(code)] = out;
        });
        // With an error already recorded the font cannot be used, so the image is not loaded
        // either.
        if (ctx.errorCount() != 0 || image.empty()) return;
        // The atlas comes through the one texture reader.
        std::string why;
        auto atlas = store.get<Texture>(image, why);
        // A null result has its reason in `why`; an image without pixels loaded without one, so
        // the message supplies its own text.
        if (!atlas || atlas->empty()) {
            LoadPathScope scope(ctx, "image");
            ctx.error("cannot read the font atlas '" + image + "': " + (atlas ? "an empty image" : why));
            return;
        }
        font->atlasWidth = atlas->width();
        font->atlasHeight = atlas->height();
        // The font keeps its own pixels and does not need the texture to stay alive after loading.
        font->atlasRgba = atlas->pixels();
    });
    return read ? font : nullptr;
}

// An unsigned char cannot leave the 256-entry table. If '?' is missing as well, its blank entry is
// returned, which has no picture and no advance.
const BitmapFont::Glyph& BitmapFont::glyph(unsigned char c) const {
    const Glyph& g = glyphs_[c];
    return g.present ? g : glyphs_[static_cast<unsigned char>('?')];
}

// ---------------------------------------------------------------- dot font

std::shared_ptr<DotFont> DotFont::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto font = std::make_shared<DotFont>();
    const bool read = readDataFile(store, path, error, [&](const nlohmann::json& j, FileLoadContext& ctx) {
        ObjectReader r(j, ctx, {"name", "first", "last", "cellWidth", "cellHeight", "advance", "lineHeight", "baseline",
                                "atlas", "glyphs"});
        readNotes(r);
        // Checked for its range but not kept: layoutDotMatrix lines runs up by the bottoms of
        // their cells instead.
        int baseline = 0;
        r.read("baseline", baseline, FieldRange{0, kMaxRows});
        // Only the kind of value is checked here; nothing inside "atlas" is used.
        if (const nlohmann::json* atlas = r.find("atlas"); atlas && !atlas->is_object()) {
            LoadPathScope scope(ctx, "atlas");
            ctx.error("expected an object");
        }
        // The single & makes both reads run even when the first fails, so both problems are
        // reported together.
        const bool cells = r.read("cellWidth", font->cellWidth, kRequired, FieldRange{1, 16}) &
                           r.read("cellHeight", font->cellHeight, kRequired, FieldRange{1, kMaxRows});
        // One dot of gap is the default in both directions: a 5 by 8 cell gives an advance of 6
        // and a line height of 9. The optional keys read next replace these, so this has to come
        // first.
        font->advance = font->cellWidth + 1;
        font->lineHeight = font->cellHeight + 1;
        r.read("advance", font->advance, FieldRange{1, 256});
        r.read("lineHeight", font->lineHeight, FieldRange{1, 256});
        // The glyphs are checked against the cell size, so without a valid one there is nothing to
        // check them by.
        if (!cells) return;
        readGlyphs(r, ctx, [&](const nlohmann::json& gj, LoadContext& gctx) {
            ObjectReader g(gj, gctx, {"code", "char", "inkLeft", "inkWidth", "rows"});
            int code = -1, inkLeft = 0, inkWidth = 0;
            std::string character;
            std::vector<std::string> rows;
            g.read("char", character);
            g.read("inkLeft", inkLeft, FieldRange{0, 16});
            g.read("inkWidth", inkWidth, FieldRange{0, 16});
            const bool ok = g.read("code", code, kRequired, kCharacterCode) & g.read("rows", rows, kRequired);
            if (!ok || !g.ok()) return;
            // Fewer rows than cellHeight are fine: the missing ones at the bottom stay unlit. As
            // cellHeight is at most kMaxRows, this also keeps the row index inside the array.
            if (rows.size() > static_cast<size_t>(font->cellHeight)) {
                LoadPathScope scope(gctx, "rows");
                gctx.error("more rows than cellHeight (" + std::to_string(font->cellHeight) + ")");
                return;
            }
            Glyph out;
            for (size_t row = 0; row < rows.size(); ++row) {
                if (rows[row].size() > static_cast<size_t>(font->cellWidth)) {
                    LoadPathScope scope(gctx, "rows");
                    LoadPathScope item(gctx, "[" + std::to_string(row) + "]");
                    gctx.error("a row wider than cellWidth (" + std::to_string(font->cellWidth) + ")");
                    return;
                }
                // "#.#" sets bits 0 and 2, giving 5. Rows hold at most 16 characters, so the bits
                // fit in 16, and characters other than '#' count as unlit.
                for (size_t c = 0; c < rows[row].size(); ++c)
                    if (rows[row][c] == '#') out.rows[row] |= static_cast<uint16_t>(1u << c);
            }
            out.present = true;
            font->glyphs_[static_cast<size_t>(code)] = out;
        });
    });
    return read ? font : nullptr;
}

const DotFont::Glyph& DotFont::glyph(unsigned char c) const {
    const Glyph& g = glyphs_[c];
    return g.present ? g : glyphs_[static_cast<unsigned char>('?')];
}

// The range test comes before the shift and the row lookup, so callers may ask for dots outside
// the cell. A row value of 5 answers true for columns 0 and 2.
bool DotFont::lit(unsigned char c, int col, int row) const {
    if (col < 0 || row < 0 || col >= cellWidth || row >= cellHeight) return false;
    return (glyph(c).rows[static_cast<size_t>(row)] >> col) & 1u;
}

// ---------------------------------------------------------------- layout

Vec2 measureText(const RichText& text, const BitmapFont& font) {
    // The widest line and the sum of the heights: lines of 40 by 16 and 60 by 32 measure 60 by 48.
    Vec2 size{0.0f};
    for (const LineMetrics& m : measureLines(text, font)) {
        size.x = std::max(size.x, m.width);
        size.y += m.height;
    }
    return size;
}

std::vector<GlyphQuad> layoutText(const RichText& text, const BitmapFont& font, const Rect& rect,
                                  TextAlignment alignment) {
    std::vector<GlyphQuad> quads;
    // Texture coordinates are divided by the atlas size, so a font without an atlas gives no
    // quads.
    if (font.atlasWidth <= 0 || font.atlasHeight <= 0) return quads;
    const std::vector<LineMetrics> lines = measureLines(text, font);
    float blockHeight = 0.0f;
    for (const LineMetrics& m : lines) blockHeight += m.height;
    const float hShare = horizontalShare(alignment);
    // Tops of the lines, measured down from the rectangle's top.
    std::vector<float> lineTop(lines.size(), 0.0f);
    // The spare height may be negative. A block of 30 centred in a height of 20 starts at -5 and
    // sticks out by 5 above and below.
    float y = (rect.size.y - blockHeight) * verticalShare(alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        lineTop[i] = y;
        y += lines[i].height;
    }
    std::vector<float> pen(lines.size(), 0.0f);
    // Each line is aligned by its own width, so the lines of a centred text start at different
    // places.
    for (size_t i = 0; i < lines.size(); ++i) pen[i] = (rect.size.x - lines[i].width) * hShare;

    // Heights are counted downwards up to here, while canvas y points up, so corners are formed by
    // subtracting from this top.
    const float top = rect.max().y;
    const float invW = 1.0f / static_cast<float>(font.atlasWidth), invH = 1.0f / static_cast<float>(font.atlasHeight);
    for (const TextRun& r : text.runs) {
        if (r.line < 0 || static_cast<size_t>(r.line) >= lines.size()) continue;
        const size_t li = static_cast<size_t>(r.line);
        const float s = runScale(r, font);
        const float baselineDown = lineTop[li] + lines[li].ascent;
        // Puts smaller runs lower so that baselines meet: with a line ascent of 24 and a run whose
        // own baseline is 12, the run's top lies 12 below the line's.
        const float runTopDown = baselineDown - static_cast<float>(font.baseline) * s;
        const float bold = r.style.bold ? kBoldShift * s : 0.0f;
        float& x = pen[li];
        for (const char ch : r.text) {
            const BitmapFont::Glyph& g = font.glyph(static_cast<unsigned char>(ch));
            if (g.w > 0 && g.h > 0) {
                const float x0 = rect.min.x + x + static_cast<float>(g.xoffset) * s;
                const float x1 = x0 + static_cast<float>(g.w) * s;
                const float yTopDown = runTopDown + static_cast<float>(g.yoffset) * s;
                const float yBottomDown = yTopDown + static_cast<float>(g.h) * s;
                // The corners are shifted by their own height above the baseline, so a part below
                // it leans left and the letter stands on the same spot as an upright one.
                const float slantTop = r.style.italic ? kItalicSlant * (baselineDown - yTopDown) : 0.0f;
                const float slantBottom = r.style.italic ? kItalicSlant * (baselineDown - yBottomDown) : 0.0f;
                GlyphQuad q;
                q.corners = {Vec2(x0 + slantBottom, top - yBottomDown), Vec2(x1 + slantBottom, top - yBottomDown),
                             Vec2(x1 + slantTop, top - yTopDown), Vec2(x0 + slantTop, top - yTopDown)};
                // v runs down the atlas, so uvMin belongs to the top-left corner of the quad,
                // which is corner 3, and uvMax to the bottom-right, corner 1.
                q.uvMin = Vec2(static_cast<float>(g.x) * invW, static_cast<float>(g.y) * invH);
                q.uvMax = Vec2(static_cast<float>(g.x + g.w) * invW, static_cast<float>(g.y + g.h) * invH);
                q.color = r.style.color;
                quads.push_back(q);
                if (bold) {
                    // The second stroke is the same picture moved right; the extra width was
                    // already allowed for in the line's size.
                    for (Vec2& c : q.corners) c.x += bold;
                    quads.push_back(q);
                }
            }
            x += static_cast<float>(g.advance) * s + bold;
        }
    }
    return quads;
}

DotMatrixLayout layoutDotMatrix(const RichText& text, const DotFont& font, const Rect& rect, TextAlignment alignment,
                                int fontSize) {
    DotMatrixLayout out;
    const int base = std::max(1, fontSize);
    // A font size of 18 with 9 dots per line gives a pitch of 2 canvas units.
    out.pitch = static_cast<float>(base) / static_cast<float>(std::max(1, font.lineHeight));
    // One dot of the rectangle is left all round for the display's bezel.
    out.cols = std::max(0, static_cast<int>(std::floor(rect.size.x / out.pitch + 1e-4f)) - 2);
    // A height of 40 at pitch 2 gives 20 dots, less 2 for the border, so 18 rows. The small
    // addition keeps a quotient rounded to just under 20 from losing a row.
    out.rows = std::max(0, static_cast<int>(std::floor(rect.size.y / out.pitch + 1e-4f)) - 2);
    // The grid sits in the middle of the rectangle.
    out.origin = Vec2(rect.min.x + (rect.size.x - static_cast<float>(out.cols) * out.pitch) * 0.5f,
                      rect.max().y - (rect.size.y - static_cast<float>(out.rows) * out.pitch) * 0.5f);
    // Pitch and origin are already set, so a rectangle too small for any dot still returns a
    // usable, empty layout.
    if (out.cols == 0 || out.rows == 0) return out;

    // With a base of 18, a run of 36 gives blocks of 2 and one of 26 rounds to 1. Smaller runs
    // also get 1, as a font dot cannot be less than one grid dot.
    auto blockOf = [&](const TextRun& r) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(r.style.size) / base)));
    };
    // Line sizes in dots: width without the gap after the last character,
    // height of the tallest run's cells.
    const size_t n = static_cast<size_t>(std::max(1, text.lineCount));
    std::vector<int> width(n, 0), height(n, 0), pen(n, 0);
    for (const TextRun& r : text.runs) {
        if (r.line < 0 || static_cast<size_t>(r.line) >= n) continue;
        const int k = blockOf(r);
        // Counts whole advances, including the gap after the last character: two characters at
        // advance 6 and block size 2 take 24 dots.
        width[static_cast<size_t>(r.line)] += static_cast<int>(r.text.size()) * font.advance * k;
        height[static_cast<size_t>(r.line)] = std::max(height[static_cast<size_t>(r.line)], font.cellHeight * k);
    }
    int blockHeight = 0;
    for (size_t i = 0; i < n; ++i) {
        if (height[i] == 0) height[i] = font.cellHeight;
        // The gap between lines is left out after the last one: two lines of 8 dots with a line
        // height of 9 make 8 + 1 + 8 = 17.
        blockHeight += height[i] + (i + 1 < n ? font.lineHeight - font.cellHeight : 0);
    }
    // Later runs overwrite earlier ones, so the gap removed from a line is that of its last run.
    // For an advance of 6, a cell of 5 and blocks of 2, that is 2 dots.
    std::vector<int> trailing(n, 0);
    for (const TextRun& r : text.runs)
        if (r.line >= 0 && static_cast<size_t>(r.line) < n) trailing[static_cast<size_t>(r.line)] = (font.advance - font.cellWidth) * blockOf(r);
    for (size_t i = 0; i < n; ++i) {
        const int w = std::max(0, width[i] - trailing[i]);
        // Adding a half and taking the floor rounds halves the same way on both sides of zero. A
        // 22-dot line centred in 50 columns starts at 14; a line wider than the grid starts at a
        // negative column.
        pen[i] = static_cast<int>(std::floor(static_cast<float>(out.cols - w) * horizontalShare(alignment) + 0.5f));
    }
    std::vector<int> lineTop(n, 0);
    int y = static_cast<int>(std::floor(static_cast<float>(out.rows - blockHeight) * verticalShare(alignment) + 0.5f));
    for (size_t i = 0; i < n; ++i) {
        lineTop[i] = y;
        y += height[i] + font.lineHeight - font.cellHeight;
    }

    for (const TextRun& r : text.runs) {
        if (r.line < 0 || static_cast<size_t>(r.line) >= n) continue;
        const size_t li = static_cast<size_t>(r.line);
        const int k = blockOf(r);
        // Runs of one line share the baseline: smaller cells sit lower.
        const int cellTop = lineTop[li] + height[li] - font.cellHeight * k;
        for (const char ch : r.text) {
            const int left = pen[li];
            for (int gr = 0; gr < font.cellHeight; ++gr)
                for (int gc = 0; gc < font.cellWidth; ++gc) {
                    if (!font.lit(static_cast<unsigned char>(ch), gc, gr)) continue;
                    for (int dy = 0; dy < k; ++dy)
                        for (int dx = 0; dx < k; ++dx) {
                            // A font dot in column 3 with blocks of 2 and the pen at 14 covers
                            // columns 20 and 21.
                            const int col = left + gc * k + dx, row = cellTop + gr * k + dy;
                            // Clipping is done dot by dot, so a character across the edge keeps
                            // the part that fits.
                            if (col < 0 || row < 0 || col >= out.cols || row >= out.rows) continue;
                            out.lit.push_back({col, row, r.style.color});
                        }
                }
            // The pen moves on even when the character was clipped or blank, which keeps the rest
            // of the line in place.
            pen[li] += font.advance * k;
        }
    }
    return out;
}

}  // namespace platform::gl
