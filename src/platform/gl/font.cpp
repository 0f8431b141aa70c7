#include "platform/gl/font.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/asset_store.h"

namespace platform::gl {
namespace {

bool readJson(AssetStore& store, const std::string& path, nlohmann::json& out, std::string& error) {
    const std::string file = store.resolve(path).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the font";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = nlohmann::json::parse(ss.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = file + ": the font is not a JSON object";
        return false;
    }
    return true;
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
    switch (a) {
        case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return 0.5f;
        case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline
constexpr float kBoldShift = 2.0f;    // atlas pixels between the two strokes of bold text

struct LineMetrics {
    float width = 0.0f;   // ink extent, canvas units
    float height = 0.0f;  // of the largest run
    float ascent = 0.0f;  // baseline below the line's top
};

float runScale(const TextRun& r, const BitmapFont& font) {
    return static_cast<float>(r.style.size) / static_cast<float>(std::max(1, font.lineHeight));
}

std::vector<LineMetrics> measureLines(const RichText& text, const BitmapFont& font) {
    std::vector<LineMetrics> lines(static_cast<size_t>(std::max(1, text.lineCount)));
    std::vector<float> pen(lines.size(), 0.0f);
    for (const TextRun& r : text.runs) {
        if (r.line < 0 || static_cast<size_t>(r.line) >= lines.size()) continue;
        LineMetrics& m = lines[static_cast<size_t>(r.line)];
        const float s = runScale(r, font);
        m.height = std::max(m.height, static_cast<float>(r.style.size));
        m.ascent = std::max(m.ascent, static_cast<float>(font.baseline) * s);
        float& x = pen[static_cast<size_t>(r.line)];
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
    for (const LineMetrics& m : lines) fallback = std::max(fallback, m.height);
    for (LineMetrics& m : lines)
        if (m.height == 0.0f) m.height = fallback;
    return lines;
}

}  // namespace

// ---------------------------------------------------------------- bitmap font

std::shared_ptr<BitmapFont> BitmapFont::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    nlohmann::json j;
    if (!readJson(store, path, j, error)) return nullptr;
    auto font = std::make_shared<BitmapFont>();
    font->lineHeight = j.value("lineHeight", 0);
    font->baseline = j.value("baseline", 0);
    const std::string image = j.value("image", "");
    if (font->lineHeight <= 0 || image.empty() || !j.contains("glyphs") || !j["glyphs"].is_array()) {
        error = path + ": a font needs lineHeight, image and glyphs";
        return nullptr;
    }
    for (const auto& g : j["glyphs"]) {
        if (!g.is_object()) continue;
        const int code = g.value("code", -1);
        if (code < 0 || code > 255) continue;
        Glyph& out = font->glyphs_[static_cast<size_t>(code)];
        out.x = g.value("x", 0);
        out.y = g.value("y", 0);
        out.w = g.value("w", 0);
        out.h = g.value("h", 0);
        out.xoffset = g.value("xoffset", 0);
        out.yoffset = g.value("yoffset", 0);
        out.advance = g.value("advance", 0);
        out.present = true;
    }
    const std::string file = store.resolve(image).string();
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = file + ": cannot read the font atlas" + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    font->atlasWidth = w;
    font->atlasHeight = h;
    font->atlasRgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return font;
}

const BitmapFont::Glyph& BitmapFont::glyph(unsigned char c) const {
    const Glyph& g = glyphs_[c];
    return g.present ? g : glyphs_[static_cast<unsigned char>('?')];
}

// ---------------------------------------------------------------- dot font

std::shared_ptr<DotFont> DotFont::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    nlohmann::json j;
    if (!readJson(store, path, j, error)) return nullptr;
    auto font = std::make_shared<DotFont>();
    font->cellWidth = j.value("cellWidth", 0);
    font->cellHeight = j.value("cellHeight", 0);
    font->advance = j.value("advance", font->cellWidth + 1);
    font->lineHeight = j.value("lineHeight", font->cellHeight + 1);
    if (font->cellWidth <= 0 || font->cellWidth > 16 || font->cellHeight <= 0 || font->cellHeight > kMaxRows ||
        !j.contains("glyphs") || !j["glyphs"].is_array()) {
        error = path + ": a dot font needs cellWidth (1..16), cellHeight (1..16) and glyphs";
        return nullptr;
    }
    for (const auto& g : j["glyphs"]) {
        if (!g.is_object() || !g.contains("rows") || !g["rows"].is_array()) continue;
        const int code = g.value("code", -1);
        if (code < 0 || code > 255) continue;
        Glyph& out = font->glyphs_[static_cast<size_t>(code)];
        int row = 0;
        for (const auto& r : g["rows"]) {
            if (row >= font->cellHeight || !r.is_string()) break;
            const std::string s = r.get<std::string>();
            for (int c = 0; c < font->cellWidth && c < static_cast<int>(s.size()); ++c)
                if (s[static_cast<size_t>(c)] == '#') out.rows[static_cast<size_t>(row)] |= static_cast<uint16_t>(1u << c);
            ++row;
        }
        out.present = true;
    }
    return font;
}

const DotFont::Glyph& DotFont::glyph(unsigned char c) const {
    const Glyph& g = glyphs_[c];
    return g.present ? g : glyphs_[static_cast<unsigned char>('?')];
}

bool DotFont::lit(unsigned char c, int col, int row) const {
    if (col < 0 || row < 0 || col >= cellWidth || row >= cellHeight) return false;
    return (glyph(c).rows[static_cast<size_t>(row)] >> col) & 1u;
}

// ---------------------------------------------------------------- layout

Vec2 measureText(const RichText& text, const BitmapFont& font) {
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
    if (font.atlasWidth <= 0 || font.atlasHeight <= 0) return quads;
    const std::vector<LineMetrics> lines = measureLines(text, font);
    float blockHeight = 0.0f;
    for (const LineMetrics& m : lines) blockHeight += m.height;
    const float hShare = horizontalShare(alignment);
    // Tops of the lines, measured down from the rectangle's top.
    std::vector<float> lineTop(lines.size(), 0.0f);
    float y = (rect.size.y - blockHeight) * verticalShare(alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        lineTop[i] = y;
        y += lines[i].height;
    }
    std::vector<float> pen(lines.size(), 0.0f);
    for (size_t i = 0; i < lines.size(); ++i) pen[i] = (rect.size.x - lines[i].width) * hShare;

    const float top = rect.max().y;
    const float invW = 1.0f / static_cast<float>(font.atlasWidth), invH = 1.0f / static_cast<float>(font.atlasHeight);
    for (const TextRun& r : text.runs) {
        if (r.line < 0 || static_cast<size_t>(r.line) >= lines.size()) continue;
        const size_t li = static_cast<size_t>(r.line);
        const float s = runScale(r, font);
        const float baselineDown = lineTop[li] + lines[li].ascent;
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
                const float slantTop = r.style.italic ? kItalicSlant * (baselineDown - yTopDown) : 0.0f;
                const float slantBottom = r.style.italic ? kItalicSlant * (baselineDown - yBottomDown) : 0.0f;
                GlyphQuad q;
                q.corners = {Vec2(x0 + slantBottom, top - yBottomDown), Vec2(x1 + slantBottom, top - yBottomDown),
                             Vec2(x1 + slantTop, top - yTopDown), Vec2(x0 + slantTop, top - yTopDown)};
                q.uvMin = Vec2(static_cast<float>(g.x) * invW, static_cast<float>(g.y) * invH);
                q.uvMax = Vec2(static_cast<float>(g.x + g.w) * invW, static_cast<float>(g.y + g.h) * invH);
                q.color = r.style.color;
                quads.push_back(q);
                if (bold) {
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
    out.pitch = static_cast<float>(base) / static_cast<float>(std::max(1, font.lineHeight));
    // One dot of the rectangle is left all round for the display's bezel.
    out.cols = std::max(0, static_cast<int>(std::floor(rect.size.x / out.pitch + 1e-4f)) - 2);
    out.rows = std::max(0, static_cast<int>(std::floor(rect.size.y / out.pitch + 1e-4f)) - 2);
    // The grid sits in the middle of the rectangle.
    out.origin = Vec2(rect.min.x + (rect.size.x - static_cast<float>(out.cols) * out.pitch) * 0.5f,
                      rect.max().y - (rect.size.y - static_cast<float>(out.rows) * out.pitch) * 0.5f);
    if (out.cols == 0 || out.rows == 0) return out;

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
        width[static_cast<size_t>(r.line)] += static_cast<int>(r.text.size()) * font.advance * k;
        height[static_cast<size_t>(r.line)] = std::max(height[static_cast<size_t>(r.line)], font.cellHeight * k);
    }
    int blockHeight = 0;
    for (size_t i = 0; i < n; ++i) {
        if (height[i] == 0) height[i] = font.cellHeight;
        blockHeight += height[i] + (i + 1 < n ? font.lineHeight - font.cellHeight : 0);
    }
    std::vector<int> trailing(n, 0);
    for (const TextRun& r : text.runs)
        if (r.line >= 0 && static_cast<size_t>(r.line) < n) trailing[static_cast<size_t>(r.line)] = (font.advance - font.cellWidth) * blockOf(r);
    for (size_t i = 0; i < n; ++i) {
        const int w = std::max(0, width[i] - trailing[i]);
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
                            const int col = left + gc * k + dx, row = cellTop + gr * k + dy;
                            if (col < 0 || row < 0 || col >= out.cols || row >= out.rows) continue;
                            out.lit.push_back({col, row, r.style.color});
                        }
                }
            pen[li] += font.advance * k;
        }
    }
    return out;
}

}  // namespace platform::gl
