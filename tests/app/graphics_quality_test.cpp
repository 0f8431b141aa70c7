/*
 * Checks how the starting graphics quality is picked and written back, and which words parse to a
 * quality. The picking test runs a table of cases: each fills a settings store, calls
 * startQuality, then compares both the returned quality and the number left in the store. The two
 * can differ, so they are checked apart.
 */
#include <gtest/gtest.h>

#include "app/graphics_quality.h"

namespace {

using app::GraphicsQuality;

// The first windowed run picks a quality from the renderer and keeps it; later
// runs keep what is stored whatever the renderer; --quality wins and is kept.
TEST(GraphicsQuality, StartQualityComesFromTheCommandLineTheStoreOrTheRenderer) {
    struct Case {
        const char* what;
        // Empty means the key is never written, which is what makes the case a first start; 0
        // would be a stored Low.
        std::optional<int> stored;
        std::optional<GraphicsQuality> given;
        const char* renderer;
        GraphicsQuality expected;
    };
    const Case cases[] = {
        {"first start, software", std::nullopt, std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Medium},
        {"first start, softpipe", std::nullopt, std::nullopt, "softpipe", GraphicsQuality::Medium},
        {"first start, a GPU", std::nullopt, std::nullopt, "AMD Radeon RX 6600 (radeonsi, navi23)", GraphicsQuality::High},
        {"first start, no name", std::nullopt, std::nullopt, "", GraphicsQuality::High},
        {"stored low on a GPU", 0, std::nullopt, "Mesa Intel(R) UHD Graphics 620", GraphicsQuality::Low},
        {"stored high on llvmpipe", 2, std::nullopt, "llvmpipe", GraphicsQuality::High},
        {"stored out of range", 7, std::nullopt, "llvmpipe", GraphicsQuality::High},
        {"given over stored", 2, GraphicsQuality::Low, "llvmpipe", GraphicsQuality::Low},
        {"given at first start", std::nullopt, GraphicsQuality::High, "llvmpipe", GraphicsQuality::High},
    };
    for (const Case& c : cases) {
        // A new store for each case, since startQuality writes to it and a choice kept by one case
        // must not count as stored in the next.
        platform::SettingsStore store{std::filesystem::path()};
        if (c.stored) store.setInt("GraphicsQuality", *c.stored);
        EXPECT_EQ(app::startQuality(store, c.given, c.renderer), c.expected) << c.what;
        // Asserted before the reads below, which mean something only when the key holds an
        // integer.
        ASSERT_TRUE(store.isInt("GraphicsQuality")) << c.what << ": the choice is kept";
        // A stored 7 is played as High, yet the store must still hold 7: the limit applies to the
        // result, not to the setting. A stored 2 with Low given is overwritten.
        if (!c.stored || c.given)
            EXPECT_EQ(store.getInt("GraphicsQuality"), static_cast<int>(c.expected)) << c.what;
        else
            EXPECT_EQ(store.getInt("GraphicsQuality"), *c.stored) << c.what << ": a stored choice is left as it is";
    }
}

TEST(GraphicsQuality, ParsesOnlyTheThreeNames) {
    EXPECT_EQ(app::parseGraphicsQuality("low"), GraphicsQuality::Low);
    EXPECT_EQ(app::parseGraphicsQuality("medium"), GraphicsQuality::Medium);
    EXPECT_EQ(app::parseGraphicsQuality("high"), GraphicsQuality::High);
    // Matching is exact: case, a trailing space and the number of a quality all count as no match.
    for (const char* bad : {"", "LOW", "ultra", "1", "high "}) EXPECT_FALSE(app::parseGraphicsQuality(bad)) << bad;
}

}  // namespace
