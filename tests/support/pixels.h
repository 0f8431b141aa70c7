// Reading back a drawn frame in tests: the colour under a screen point, with
// screen points in pixels from the bottom-left as the cameras give them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testing_support {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// `rgba` is top row first, as the window reads it back.
inline Rgb pixelAt(const std::vector<uint8_t>& rgba, int width, int height, float sx, float sy) {
    const int x = std::clamp(static_cast<int>(sx), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(sy), 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace testing_support
