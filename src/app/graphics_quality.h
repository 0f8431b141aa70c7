// The graphics quality a windowed run starts with, kept in the user's settings
// as "GraphicsQuality" (0 low, 1 medium, 2 high).
#pragma once

#include <optional>
#include <string_view>

#include "platform/application.h"
#include "platform/settings_store.h"

namespace app {

using GraphicsQuality = platform::Application::GraphicsQuality;

// "low", "medium" or "high"; nothing for any other text.
std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view text);

// Mesa's software rasterisers draw every pixel on the CPU.
bool softwareRenderer(std::string_view rendererName);

// The quality given on the command line (kept as the player's choice), else
// the stored one, else at first start one that suits the renderer (kept too).
GraphicsQuality startQuality(platform::SettingsStore& store, std::optional<GraphicsQuality> given,
                             std::string_view rendererName);

}  // namespace app
