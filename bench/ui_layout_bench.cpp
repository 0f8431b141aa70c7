// Interface text costs per frame: laying out a label and a dot-matrix score
// display (done for every label every frame, before any GL work).
#include <benchmark/benchmark.h>

#include "platform/asset_store.h"
#include "platform/gl/font.h"
#include "platform/gl/ui_renderer.h"

using namespace platform;

namespace {

// Built on the first call and shared by both benchmarks.
AssetStore& store() {
    static AssetStore s(PINBALL_GENERATED_ASSETS_DIR);
    return s;
}

void BM_LayoutLabel(benchmark::State& state) {
    std::string error;
    auto font = store().get<gl::BitmapFont>(gl::UiRenderer::kFontPath, error);
    if (!font) return state.SkipWithError(error.c_str());
    // Parsed once outside the loop, so only the layout is timed. The text mixes a colour, a size
    // change, a line break and a run in the default size of 30.
    const RichText text = parseRichText("<color=#FF6400FF>JACKPOT</color>\n<size= 20>MISSION COMPLETE</size> 250000",
                                        TextStyle{Color(1.0f), 30, false, false});
    const Rect rect{Vec2(0.0f), Vec2(600.0f, 120.0f)};
    // DoNotOptimize keeps the otherwise unused result, so the compiler cannot drop the call.
    for (auto _ : state) benchmark::DoNotOptimize(gl::layoutText(text, *font, rect, TextAlignment::MiddleCenter));
}
BENCHMARK(BM_LayoutLabel);

void BM_LayoutDotMatrixScore(benchmark::State& state) {
    std::string error;
    auto font = store().get<gl::DotFont>(gl::UiRenderer::kDotFontPath, error);
    if (!font) return state.SkipWithError(error.c_str());
    // Two lines of unequal length, six characters and nine, so centring has to place each line
    // separately.
    const RichText text = parseRichText("BALL 2\n123456789", TextStyle{Color(1.0f), 36, false, false});
    const Rect rect{Vec2(0.0f), Vec2(512.0f, 128.0f)};
    for (auto _ : state) benchmark::DoNotOptimize(gl::layoutDotMatrix(text, *font, rect, TextAlignment::MiddleCenter, 36));
}
BENCHMARK(BM_LayoutDotMatrixScore);

}  // namespace
