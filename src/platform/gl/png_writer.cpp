/*
 * Checks that the buffer holds at least four bytes a pixel before stb_image_write reads it; either
 * failure sets `error` and returns false, while success leaves `error` alone.
 */
#include "platform/gl/png_writer.h"

#include <stb/stb_image_write.h>

namespace platform::gl {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform::gl
