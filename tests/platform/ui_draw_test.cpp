// Drawing the interface: text and dot-matrix layout on the generated fonts,
// and what the GL interface renderer puts on screen in a hidden window.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/font.h"
#include "platform/gl/png_writer.h"
#include "platform/gl/ui_renderer.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;
using platform::gl::BitmapFont;
using platform::gl::DotFont;
using platform::gl::DotMatrixLayout;
using platform::gl::GlyphQuad;
using testing_support::fixtureConfig;

namespace {

// ---------------------------------------------------------------- layout on the generated fonts

AssetStore& generatedAssets() {
    static AssetStore store(PINBALL_GENERATED_ASSETS_DIR);
    return store;
}

std::shared_ptr<BitmapFont> uiFont() {
    std::string error;
    auto f = generatedAssets().get<BitmapFont>(gl::UiRenderer::kFontPath, error);
    EXPECT_TRUE(f) << error;
    return f;
}

std::shared_ptr<DotFont> dotFont() {
    std::string error;
    auto f = generatedAssets().get<DotFont>(gl::UiRenderer::kDotFontPath, error);
    EXPECT_TRUE(f) << error;
    return f;
}

struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    void add(const GlyphQuad& q) {
        for (const Vec2& c : q.corners) min = glm::min(min, c), max = glm::max(max, c);
    }
};

Box boxOf(const std::vector<GlyphQuad>& quads) {
    Box b;
    for (const GlyphQuad& q : quads) b.add(q);
    return b;
}

RichText styledText(const std::string& s, int size = 40) {
    return parseRichText(s, TextStyle{Color(1.0f), size, false, false});
}

TEST(UiFonts, GeneratedFontsLoadWithTheirMetrics) {
    auto font = uiFont();
    auto dots = dotFont();
    ASSERT_TRUE(font && dots);
    EXPECT_EQ(font->lineHeight, 40);
    EXPECT_EQ(font->baseline, 28);
    EXPECT_GT(font->atlasWidth, 0);
    EXPECT_EQ(font->atlasRgba.size(), static_cast<size_t>(font->atlasWidth * font->atlasHeight * 4));
    EXPECT_GT(font->glyph('A').w, 0);
    EXPECT_EQ(font->glyph(' ').w, 0);
    EXPECT_GT(font->glyph(' ').advance, 0);
    // A character the font lacks falls back to '?'.
    EXPECT_EQ(font->glyph(200).x, font->glyph('?').x);
    EXPECT_EQ(dots->cellWidth, 5);
    EXPECT_EQ(dots->cellHeight, 8);
    EXPECT_EQ(dots->advance, 6);
    // The middle column of '1' is lit from top to bottom, the corners of its top row are not.
    for (int row = 0; row < 7; ++row) EXPECT_TRUE(dots->lit('1', 2, row)) << row;
    EXPECT_FALSE(dots->lit('1', 0, 0));
    EXPECT_FALSE(dots->lit('1', 2, 7));  // descender row
    EXPECT_FALSE(dots->lit('1', 9, 0));  // outside the cell
}

TEST(UiFonts, BrokenFontFilesAreRefusedWithTheFileNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "uidraw_fonts";
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    put("not_json.json", "{ nope");
    put("no_glyphs.json", R"({"lineHeight": 40, "image": "x.png"})");
    put("no_atlas.json", R"({"lineHeight": 40, "image": "missing.png", "glyphs": []})");
    put("dots_too_wide.json", R"({"cellWidth": 40, "cellHeight": 8, "glyphs": []})");
    AssetStore store(dir);
    struct Case {
        const char* file;
        bool dots;
        const char* mentions;
    };
    const Case cases[] = {
        {"absent.json", false, "absent.json"},
        {"not_json.json", false, "not_json.json"},
        {"no_glyphs.json", false, "glyphs"},
        {"no_atlas.json", false, "missing.png"},
        {"dots_too_wide.json", true, "cellWidth"},
        {"absent.json", true, "absent.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const bool loaded = c.dots ? DotFont::loadAsset(store, c.file, error) != nullptr
                                   : BitmapFont::loadAsset(store, c.file, error) != nullptr;
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(UiTextLayout, AlignmentPlacesTheTextInsideItsRectangle) {
    auto font = uiFont();
    ASSERT_TRUE(font);
    const Rect rect{Vec2(100.0f, 50.0f), Vec2(400.0f, 200.0f)};
    const RichText text = styledText("SCORE");
    const Vec2 size = gl::measureText(text, *font);
    ASSERT_GT(size.x, 0.0f);
    EXPECT_FLOAT_EQ(size.y, 40.0f);  // one line of the label's size
    struct Case {
        TextAlignment a;
        float h, v;  // 0 left / top, 0.5 centre, 1 right / bottom
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},   {TextAlignment::UpperCenter, 0.5f, 0}, {TextAlignment::UpperRight, 1, 0},
        {TextAlignment::MiddleLeft, 0, 0.5f}, {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::MiddleRight, 1, 0.5f}, {TextAlignment::LowerLeft, 0, 1}, {TextAlignment::LowerCenter, 0.5f, 1},
        {TextAlignment::LowerRight, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        const Box b = boxOf(gl::layoutText(text, *font, rect, c.a));
        const float slack = 3.0f;  // glyph pictures carry a transparent border
        // Horizontally the ink lies where the alignment puts a block of the measured width.
        const float left = rect.min.x + (rect.size.x - size.x) * c.h;
        EXPECT_NEAR(b.min.x, left, slack);
        EXPECT_NEAR(b.max.x, left + size.x, slack);
        // Vertically the caps stand inside the line of 40 that the alignment places.
        const float lineTop = rect.max().y - (rect.size.y - 40.0f) * c.v;
        EXPECT_LE(b.max.y, lineTop + slack);
        EXPECT_GE(b.min.y, lineTop - 40.0f - slack);
        EXPECT_GE(b.min.x, rect.min.x - slack);
        EXPECT_LE(b.max.x, rect.max().x + slack);
    }
}

TEST(UiTextLayout, LinesBreakDownwardsAndRunsKeepTheirSizeColourAndStyle) {
    auto font = uiFont();
    ASSERT_TRUE(font);
    const Rect rect{Vec2(0.0f), Vec2(600.0f, 300.0f)};
    // Two lines: the second starts below the first, back at the left edge.
    const auto two = gl::layoutText(styledText("AB\nCD", 20), *font, rect, TextAlignment::UpperLeft);
    ASSERT_EQ(two.size(), 4u);
    EXPECT_LT(two[2].corners[3].y, two[0].corners[0].y + 1.0f);
    EXPECT_NEAR(two[2].corners[0].x, two[0].corners[0].x, 0.01f);
    EXPECT_GT(two[1].corners[0].x, two[0].corners[1].x - 2.0f);

    // A larger run is taller, and both runs share one baseline.
    const auto sized = gl::layoutText(styledText("a<size=40>A</size>", 20), *font, rect, TextAlignment::UpperLeft);
    ASSERT_EQ(sized.size(), 2u);
    const float small = sized[0].corners[3].y - sized[0].corners[0].y;
    const float big = sized[1].corners[3].y - sized[1].corners[0].y;
    EXPECT_NEAR(big, 2.0f * small, 0.01f);
    const float smallBase = sized[0].corners[0].y + small * (36.0f - 30.0f) / 36.0f;  // rows under the baseline
    const float bigBase = sized[1].corners[0].y + big * (36.0f - 30.0f) / 36.0f;
    EXPECT_NEAR(smallBase, bigBase, 0.01f);

    // Colours from markup; bold draws the strokes twice, italic leans the top right.
    const auto styled = gl::layoutText(styledText("<color=#FF0000>R</color><b>B</b><i>I</i>"), *font, rect,
                                       TextAlignment::UpperLeft);
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_EQ(styled[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(styled[1].color, Color(1.0f));
    EXPECT_GT(styled[2].corners[0].x, styled[1].corners[0].x);
    EXPECT_FLOAT_EQ(styled[2].corners[0].y, styled[1].corners[0].y);
    EXPECT_GT(styled[3].corners[3].x, styled[3].corners[0].x);  // top-left right of bottom-left
    EXPECT_FLOAT_EQ(styled[1].corners[3].x, styled[1].corners[0].x);

    // Unknown characters draw as '?', spaces draw nothing.
    EXPECT_EQ(gl::layoutText(styledText("  "), *font, rect, TextAlignment::UpperLeft).size(), 0u);
    const auto odd = gl::layoutText(styledText("\x7f"), *font, rect, TextAlignment::UpperLeft);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].uvMin, gl::layoutText(styledText("?"), *font, rect, TextAlignment::UpperLeft)[0].uvMin);
}

int litDotsOf(const DotFont& f, const std::string& s) {
    int n = 0;
    for (const char c : s)
        for (int r = 0; r < f.cellHeight; ++r)
            for (int col = 0; col < f.cellWidth; ++col) n += f.lit(static_cast<unsigned char>(c), col, r);
    return n;
}

TEST(UiDotMatrixLayout, TextLightsItsGlyphDotsOnAGridFollowingTheFontSize) {
    auto font = dotFont();
    ASSERT_TRUE(font);
    const Rect rect{Vec2(160.0f, 484.0f), Vec2(480.0f, 96.0f)};
    const DotMatrixLayout d =
        gl::layoutDotMatrix(styledText("12345", 36), *font, rect, TextAlignment::MiddleCenter, 36);
    EXPECT_FLOAT_EQ(d.pitch, 4.0f);  // a line of the font per font size: 36 / 9
    EXPECT_EQ(d.cols, 118);          // 120 fit, one dot of bezel each side
    EXPECT_EQ(d.rows, 22);
    EXPECT_EQ(static_cast<int>(d.lit.size()), litDotsOf(*font, "12345"));
    // Centred: 29 dots wide (5 cells of 6, no gap after the last), 8 tall.
    int c0 = 1000, c1 = -1, r0 = 1000, r1 = -1;
    for (const auto& dot : d.lit) c0 = std::min(c0, dot.col), c1 = std::max(c1, dot.col), r0 = std::min(r0, dot.row), r1 = std::max(r1, dot.row);
    EXPECT_NEAR((c0 + c1) * 0.5f, (d.cols - 1) * 0.5f, 1.5f);
    EXPECT_GE(r0, (d.rows - 8) / 2);
    EXPECT_LE(r1, (d.rows - 8) / 2 + 7);
    // Every dot centre lies inside the rectangle.
    for (const auto& dot : d.lit) {
        const Vec2 c = d.centre(dot.col, dot.row);
        EXPECT_TRUE(rect.contains(c)) << c.x << "," << c.y;
    }
}

TEST(UiDotMatrixLayout, SizesAlignmentColoursAndClipping) {
    auto font = dotFont();
    ASSERT_TRUE(font);
    const Rect rect{Vec2(0.0f), Vec2(360.0f, 180.0f)};  // at size 36 (pitch 4): 90 x 45 dots, 88 x 43 inside the bezel
    const int one = litDotsOf(*font, "8");
    struct Case {
        const char* text;
        TextAlignment a;
        int litDots;
        int firstCol, firstRow;  // top-left lit dot of the layout, -1: not checked
    };
    const Case cases[] = {
        {"8", TextAlignment::UpperLeft, one, 0, 0},
        {"<size=72>8</size>", TextAlignment::UpperLeft, 4 * one, 0, 0},  // each font dot a 2x2 block
        {"8\n8", TextAlignment::UpperLeft, 2 * one, 0, 0},
        {"8", TextAlignment::LowerRight, one, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DotMatrixLayout d = gl::layoutDotMatrix(styledText(c.text, 36), *font, rect, c.a, 36);
        EXPECT_EQ(d.cols, 88);
        EXPECT_EQ(d.rows, 43);
        EXPECT_EQ(static_cast<int>(d.lit.size()), c.litDots);
        for (const auto& dot : d.lit) {
            EXPECT_GE(dot.col, 0);
            EXPECT_LT(dot.col, d.cols);
            EXPECT_GE(dot.row, 0);
            EXPECT_LT(dot.row, d.rows);
        }
        if (c.firstCol >= 0) {
            int col = 1000, row = 1000;
            for (const auto& dot : d.lit) col = std::min(col, dot.col), row = std::min(row, dot.row);
            EXPECT_LE(col, c.firstCol + 1);
            EXPECT_EQ(row, c.firstRow);
        }
        if (c.a == TextAlignment::LowerRight) {
            int col = -1, row = -1;
            for (const auto& dot : d.lit) col = std::max(col, dot.col), row = std::max(row, dot.row);
            EXPECT_GE(col, d.cols - 2);
            EXPECT_GE(row, d.rows - 2);
        }
    }
    // A long line is cut at the grid's edge, not wrapped.
    const DotMatrixLayout longLine =
        gl::layoutDotMatrix(styledText("88888888888888888888", 36), *font, rect, TextAlignment::UpperLeft, 36);
    int maxRow = 0;
    for (const auto& dot : longLine.lit) maxRow = std::max(maxRow, dot.row);
    EXPECT_LT(maxRow, 8);
    EXPECT_LT(static_cast<int>(longLine.lit.size()), 20 * one);
    EXPECT_GE(static_cast<int>(longLine.lit.size()), 14 * one);
    // Markup colours reach the dots.
    const DotMatrixLayout coloured = gl::layoutDotMatrix(styledText("<color=#00FF00>1</color>2", 36), *font, rect,
                                                         TextAlignment::UpperLeft, 36);
    ASSERT_FALSE(coloured.lit.empty());
    EXPECT_EQ(coloured.lit.front().color, Color(0, 1, 0, 1));
    EXPECT_EQ(coloured.lit.back().color, Color(1.0f));
    // A rectangle smaller than the bezel holds no grid at all.
    const DotMatrixLayout tiny = gl::layoutDotMatrix(styledText("1", 36), *font, Rect{Vec2(0.0f), Vec2(6.0f)},
                                                     TextAlignment::UpperLeft, 36);
    EXPECT_EQ(tiny.cols, 0);
    EXPECT_TRUE(tiny.lit.empty());
}

// ---------------------------------------------------------------- drawing in a hidden window

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // A pixel by position from the bottom-left corner, as the interface lays out.
    const uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const uint8_t*)>& pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += pred(at(x, y));
        return n;
    }
};

// The clear colour behind the interface, a blue no widget uses.
constexpr uint8_t kBg[3] = {20, 40, 90};

bool isBackground(const uint8_t* p) {
    return std::abs(p[0] - kBg[0]) <= 2 && std::abs(p[1] - kBg[1]) <= 2 && std::abs(p[2] - kBg[2]) <= 2;
}
bool isRed(const uint8_t* p) { return p[0] > 240 && p[1] < 10 && p[2] < 10; }
// Lit display dots: bright orange.
bool isLitDot(const uint8_t* p) { return p[0] > 200 && p[1] > 90 && p[1] < 220 && p[2] < 110 && p[0] > p[1] + 40; }
// The display's panel: dark, warm or grey, nothing like the background.
bool isDark(const uint8_t* p) { return p[0] < 70 && p[1] < 40 && p[2] < 40; }
// Label ink: light pixels well above the background.
bool isInk(const uint8_t* p) { return p[0] + p[1] + p[2] > 3 * 110; }

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Like the other window tests: only on a real (or virtual) X display.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (start Xvfb and set DISPLAY)";
        sdl::WindowConfig wc;
        wc.width = 800;
        wc.height = 600;
        wc.hidden = true;
        wc.vsync = false;
        std::string error;
        window_ = sdl::Window::open(wc, error);
        if (!window_) GTEST_SKIP() << "no display: " << error;
        width_ = window_->drawableWidth();
        height_ = window_->drawableHeight();
        engine_.input().setScreenSize(width_, height_);
        ASSERT_TRUE(ui_.init(error)) << error;
        ASSERT_TRUE(ui_.loadFonts(engine_.assets(), error)) << error;
    }

    void loadFixture() {
        const auto errors = SceneLoader::load(engine_.world(), engine_.assets(), "uidraw_canvas.json");
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    Frame render() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glClearColor(kBg[0] / 255.0f, kBg[1] / 255.0f, kBg[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_.draw(engine_.world(), width_, height_);
        Frame f;
        f.rgba = window_->readPixels(f.width, f.height);
        return f;
    }

    // A canvas with one full-size-in-its-rect child carrying `add`'s components.
    SceneObject* element(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        World& w = engine_.world();
        if (!canvas_) {
            canvas_ = w.createObject("Canvas");
            canvas_->addComponent<Canvas>()->referenceResolution = Vec2(800.0f, 600.0f);
        }
        SceneObject* o = w.createObject(name, parent ? parent : canvas_);
        auto* t = o->addComponent<RectTransform>();
        t->anchorMin = t->anchorMax = t->pivot = Vec2(0.0f);
        t->anchoredPosition = r.min;
        t->sizeDelta = r.size;
        return o;
    }

    Image* image(const std::string& name, Rect r, Color c, SceneObject* parent = nullptr) {
        auto* img = element(name, r, parent)->addComponent<Image>();
        img->color = c;
        return img;
    }

    void save(const Frame& f, const std::string& path) {
        std::string error;
        EXPECT_TRUE(gl::writePng(path, f.width, f.height, f.rgba, error)) << error;
    }

    Engine engine_{fixtureConfig()};
    std::unique_ptr<sdl::Window> window_;  // before the renderer: its GL objects go first
    gl::UiRenderer ui_;
    SceneObject* canvas_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST_F(UiDrawTest, FixtureCanvasShowsTheDisplayTheImageAndTheLabelAndNothingElse) {
    loadFixture();
    ASSERT_EQ(width_, 800);
    ASSERT_EQ(height_, 600);
    const Frame f = render();
    save(f, "/tmp/uidraw_fixture.png");

    // The red image fills its rectangle (40..200 x 40..140) exactly.
    EXPECT_EQ(f.count(41, 41, 199, 139, isRed), 158 * 98);
    EXPECT_EQ(f.count(30, 30, 210, 150, isRed), 160 * 100);

    // The score display (160..640 x 484..580): lit dots inside, on a dark panel,
    // at the dots of the glyphs of "12345".
    auto font = dotFont();
    ASSERT_TRUE(font);
    const gl::DotMatrixLayout d = gl::layoutDotMatrix(styledText("12345", 36), *font,
                                                      Rect{Vec2(160.0f, 484.0f), Vec2(480.0f, 96.0f)},
                                                      TextAlignment::MiddleCenter, 36);
    const int lit = f.count(160, 484, 640, 580, isLitDot);
    EXPECT_GE(lit, 2 * static_cast<int>(d.lit.size()));
    EXPECT_EQ(f.count(0, 0, 800, 600, isLitDot), lit) << "lit dots outside the display";
    EXPECT_GT(f.count(160, 484, 640, 580, isDark), 480 * 96 / 2);
    EXPECT_EQ(f.count(160, 484, 640, 580, isBackground), 0);
    for (const auto& dot : d.lit) {
        const Vec2 c = d.centre(dot.col, dot.row);
        EXPECT_TRUE(isLitDot(f.at(static_cast<int>(c.x), static_cast<int>(c.y)))) << dot.col << "," << dot.row;
    }
    // An unlit dot glows faintly above the glass between the dots.
    const Vec2 unlit = d.centre(2, 2);
    const uint8_t* u = f.at(static_cast<int>(unlit.x), static_cast<int>(unlit.y));
    const uint8_t* gap = f.at(static_cast<int>(unlit.x + 2.0f), static_cast<int>(unlit.y + 2.0f));
    EXPECT_TRUE(isDark(u));
    EXPECT_GT(u[0], gap[0] + 15) << "no unlit dot grid";

    // The label (440..760 x 40..120) has light ink and the blue of its markup colour.
    EXPECT_GT(f.count(440, 40, 760, 120, isInk), 300);
    EXPECT_GT(f.count(440, 40, 760, 120, [](const uint8_t* p) { return p[2] > 200 && p[0] < 120 && p[1] > 150; }), 30);

    // Everything outside the three rectangles is background: the hidden panel
    // (group alpha 0) drew nothing.
    int stray = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool inImage = x >= 40 && x < 200 && y >= 40 && y < 140;
            const bool inDisplay = x >= 160 && x < 640 && y >= 484 && y < 580;
            const bool inLabel = x >= 440 && x < 760 && y >= 40 && y < 120;
            if (!inImage && !inDisplay && !inLabel && !isBackground(f.at(x, y))) ++stray;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(f.count(300, 220, 500, 340, isBackground), 200 * 120);

    // Changing the text redraws the display with other dots.
    SceneObject* score = engine_.world().find("Txt_Score");
    ASSERT_TRUE(score);
    score->getComponent<Text>()->text = "1";
    const Frame one = render();
    EXPECT_LT(one.count(160, 484, 640, 580, isLitDot), lit / 3);

    // Markup colours light their dots in that colour.
    score->getComponent<Text>()->text = "<color=#30FF60>1</color>";
    const Frame green = render();
    const gl::DotMatrixLayout g = gl::layoutDotMatrix(styledText("<color=#30FF60>1</color>", 36), *font,
                                                      Rect{Vec2(160.0f, 484.0f), Vec2(480.0f, 96.0f)},
                                                      TextAlignment::MiddleCenter, 36);
    ASSERT_FALSE(g.lit.empty());
    for (const auto& dot : g.lit) {
        const Vec2 c = g.centre(dot.col, dot.row);
        const uint8_t* p = green.at(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_TRUE(p[1] > 200 && p[1] > p[0] + 100 && p[1] > p[2] + 60)
            << dot.col << "," << dot.row << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
}

TEST_F(UiDrawTest, GroupAlphaFadesEverythingBelowIt) {
    loadFixture();
    auto* group = engine_.world().find("Canvas_Game")->addComponent<CanvasGroup>();
    struct Case {
        float alpha;
        int expectRed;  // red channel in the middle of the red image
    };
    const Case cases[] = {{1.0f, 255}, {0.5f, 138}, {0.0f, kBg[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        group->alpha = c.alpha;
        const Frame f = render();
        EXPECT_NEAR(f.at(120, 90)[0], c.expectRed, 3);
        if (c.alpha == 0.0f) {
            EXPECT_EQ(f.count(0, 0, 800, 600, isBackground), 800 * 600);
            EXPECT_EQ(ui_.lastQuadCount(), 0u);
        }
    }
    // The panel under a group of alpha 0 shows once its group is raised.
    group->alpha = 1.0f;
    engine_.world().find("Panel_Hidden")->getComponent<CanvasGroup>()->alpha = 1.0f;
    const Frame shown = render();
    EXPECT_GT(shown.count(300, 220, 500, 340, [](const uint8_t* p) { return p[1] > 240 && p[0] < 10; }), 200 * 100);
    // An inactive object draws nothing.
    engine_.world().find("Panel_Hidden")->setActive(false);
    EXPECT_EQ(render().count(300, 220, 500, 340, isBackground), 200 * 120);
}

TEST_F(UiDrawTest, ImageFillShowsOnlyItsPart) {
    Image* img = image("Bar", Rect{Vec2(100.0f, 100.0f), Vec2(200.0f, 200.0f)}, Color(1, 0, 0, 1));
    struct Case {
        ImageFill fill;
        float amount;
        std::vector<std::pair<int, int>> red, clear;  // sample points
    };
    const Case cases[] = {
        {ImageFill::None, 0.1f, {{110, 110}, {290, 290}}, {}},
        {ImageFill::Horizontal, 0.5f, {{110, 200}, {190, 200}}, {{210, 200}, {290, 200}}},
        {ImageFill::Vertical, 0.25f, {{200, 110}, {200, 140}}, {{200, 160}, {200, 290}}},
        {ImageFill::Radial, 0.25f, {{260, 260}, {210, 290}, {290, 210}}, {{140, 260}, {140, 140}, {260, 140}}},
        {ImageFill::Radial, 0.75f, {{260, 260}, {260, 140}, {140, 140}}, {{140, 260}}},
        {ImageFill::Horizontal, 0.0f, {}, {{110, 200}, {200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill) * 100 + static_cast<int>(c.amount * 100));
        img->fill = c.fill;
        img->fillAmount = c.amount;
        const Frame f = render();
        for (auto [x, y] : c.red) EXPECT_TRUE(isRed(f.at(x, y))) << x << "," << y;
        for (auto [x, y] : c.clear) EXPECT_TRUE(isBackground(f.at(x, y))) << x << "," << y;
        EXPECT_EQ(f.count(0, 0, 100, 600, isBackground), 100 * 600);  // nothing spills out
    }
}

TEST_F(UiDrawTest, SpritesAreTexturedAndTinted) {
    // Two pixels: white on the left, a half-transparent white on the right.
    const auto file = std::filesystem::temp_directory_path() / "uidraw_sprite.png";
    std::string error;
    ASSERT_TRUE(gl::writePng(file.string(), 2, 1, {255, 255, 255, 255, 255, 255, 255, 128}, error)) << error;
    Image* img = image("Picture", Rect{Vec2(0.0f), Vec2(400.0f, 100.0f)}, Color(0, 1, 0, 1));
    img->sprite = Sprite::loadAsset(engine_.assets(), file.string(), error);
    ASSERT_TRUE(img->sprite) << error;
    const Frame f = render();
    const uint8_t* left = f.at(100, 50);
    const uint8_t* right = f.at(300, 50);
    EXPECT_NEAR(left[0], 0, 2);
    EXPECT_NEAR(left[1], 255, 2);
    EXPECT_NEAR(left[2], 0, 2);
    // Half covered: halfway between the green and the background.
    EXPECT_NEAR(right[1], (255 + kBg[1]) / 2, 4);
    EXPECT_NEAR(right[2], kBg[2] / 2, 4);

    // An unreadable sprite falls back to a plain rectangle of the colour.
    auto broken = std::make_shared<Sprite>();
    broken->file = (std::filesystem::temp_directory_path() / "uidraw_absent.png").string();
    img->sprite = broken;
    EXPECT_NEAR(render().at(300, 50)[1], 255, 2);
}

TEST_F(UiDrawTest, ButtonsTintTheirImageByState) {
    auto* es = engine_.world().createObject("EventSystem")->addComponent<EventSystem>();
    Image* img = image("Btn", Rect{Vec2(100.0f), Vec2(100.0f)}, Color(1.0f));
    auto* button = img->object().addComponent<Button>();
    struct Case {
        const char* state;
        std::function<void()> set;
        std::function<bool(const uint8_t*)> looks;
    };
    const Case cases[] = {
        {"normal", [] {}, [](const uint8_t* p) { return p[0] > 250 && p[1] > 250 && p[2] > 250; }},
        {"selected", [&] { es->setSelectedGameObject(&button->object()); },
         [](const uint8_t* p) { return p[0] > 250 && p[2] < 200 && p[1] > p[2]; }},
        {"pressed", [&] { button->onPointerDown(); },
         [](const uint8_t* p) { return p[0] < 200 && p[0] > 150 && p[0] == p[1] && p[1] == p[2]; }},
        {"disabled", [&] { button->interactable = false; },
         [](const uint8_t* p) { return p[0] < 120 && p[2] > p[0]; }},  // grey, half over the blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        es->setSelectedGameObject(nullptr);
        button->onPointerUp();
        button->interactable = true;
        c.set();
        const Frame f = render();
        const uint8_t* p = f.at(150, 150);
        EXPECT_TRUE(c.looks(p)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
}

TEST_F(UiDrawTest, HigherSortingOrderDrawsOnTopAndLaterSiblingsOverEarlierOnes) {
    image("Red", Rect{Vec2(100.0f), Vec2(200.0f)}, Color(1, 0, 0, 1));
    image("Green", Rect{Vec2(150.0f), Vec2(200.0f)}, Color(0, 1, 0, 1));
    // A second canvas made later but sorted below the first.
    SceneObject* under = engine_.world().createObject("Under");
    under->addComponent<Canvas>()->sortingOrder = -1;
    auto* t = engine_.world().createObject("Blue", under)->addComponent<RectTransform>();
    t->anchorMin = t->anchorMax = t->pivot = Vec2(0.0f);
    t->anchoredPosition = Vec2(50.0f);
    t->sizeDelta = Vec2(400.0f);
    t->object().addComponent<Image>()->color = Color(0, 0, 1, 1);
    canvas_->getComponent<Canvas>()->sortingOrder = 1;
    const Frame f = render();
    EXPECT_EQ(f.at(200, 200)[1], 255);  // green over red
    EXPECT_EQ(f.at(120, 120)[0], 255);  // red over blue
    EXPECT_EQ(f.at(420, 420)[2], 255);  // blue where nothing covers it
    EXPECT_EQ(ui_.lastDrawCalls(), 1u) << "plain rectangles share one texture";
}

TEST_F(UiDrawTest, CanvasScalesWithTheScreen) {
    // A layout made for 400 x 300 doubles on the 800 x 600 window.
    image("Square", Rect{Vec2(10.0f), Vec2(50.0f)}, Color(1, 0, 0, 1));
    canvas_->getComponent<Canvas>()->referenceResolution = Vec2(400.0f, 300.0f);
    const Frame f = render();
    EXPECT_EQ(f.count(0, 0, 200, 200, isRed), 100 * 100);
    EXPECT_TRUE(isRed(f.at(21, 21)));
    EXPECT_TRUE(isRed(f.at(118, 118)));
}

TEST_F(UiDrawTest, OverlayWritesLinesInTheTopLeftCorner) {
    glClearColor(kBg[0] / 255.0f, kBg[1] / 255.0f, kBg[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui_.drawOverlay({"16.7 ms", "60 fps"}, width_, height_, 20.0f);
    Frame f;
    f.rgba = window_->readPixels(f.width, f.height);
    save(f, "/tmp/uidraw_overlay.png");
    EXPECT_GT(f.count(0, 500, 200, 600, isInk), 100);
    EXPECT_EQ(f.count(0, 0, 800, 450, isBackground), 800 * 450);
    EXPECT_EQ(f.count(400, 0, 800, 600, isBackground), 400 * 600);
    // Nothing to show, nothing drawn.
    ui_.drawOverlay({}, width_, height_);
    EXPECT_EQ(ui_.lastQuadCount(), 0u);
}

}  // namespace
