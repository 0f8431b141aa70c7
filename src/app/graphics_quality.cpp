/*
 * Chooses the starting quality in a fixed order (command line, store, renderer name) and converts
 * it between text, enum and stored integer.
 */
#include "app/graphics_quality.h"

#include <algorithm>

namespace app {

namespace {
constexpr const char* kQualityKey = "GraphicsQuality";
}

std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view text) {
    if (text == "low") return GraphicsQuality::Low;
    if (text == "medium") return GraphicsQuality::Medium;
    if (text == "high") return GraphicsQuality::High;
    return std::nullopt;
}

bool softwareRenderer(std::string_view name) {
    // Driver names carry more text around these words, so a part is enough; case matters.
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

GraphicsQuality startQuality(platform::SettingsStore& store, std::optional<GraphicsQuality> given,
                             std::string_view rendererName) {
    GraphicsQuality q;
    // A stored value out of range is clamped, so 7 reads as high; this path returns without
    // writing the store.
    if (given) q = *given;
    else if (store.isInt(kQualityKey)) return static_cast<GraphicsQuality>(std::clamp(store.getInt(kQualityKey), 0, 2));
    else q = softwareRenderer(rendererName) ? GraphicsQuality::Medium : GraphicsQuality::High;
    store.setInt(kQualityKey, static_cast<int>(q));
    return q;
}

}  // namespace app
