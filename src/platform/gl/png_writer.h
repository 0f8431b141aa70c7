// Writes RGBA pixels (top row first) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace platform::gl
