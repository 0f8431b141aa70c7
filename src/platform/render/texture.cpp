/*
 * Builds RGBA textures from asset files, encoded bytes, raw pixels or a single colour, and reads
 * or writes single pixels. Loading runs from loadAsset() through fromEncoded() to fromPixels(),
 * which checks the size. Decoding failures return nullptr with an error text, while a bad size in
 * fromPixels() returns an empty texture, not null.
 */
#include "platform/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "platform/asset_store.h"

namespace platform {

std::shared_ptr<Texture> Texture::loadAsset(AssetStore& assets, const std::string& path, std::string& error) {
    const std::string full = assets.resolve(path).string();
    std::vector<uint8_t> bytes;
    if (!assets.read(path, bytes, error)) {
        error = "texture '" + full + "': " + error;
        return nullptr;
    }
    auto tex = fromEncoded(bytes, full, error);
    // Errors use the resolved path, but the finished texture is named by the path the caller asked
    // for.
    if (tex) tex->name_ = path;
    return tex;
}

std::shared_ptr<Texture> Texture::fromEncoded(const std::vector<uint8_t>& bytes, const std::string& name,
                                              std::string& error) {
    if (bytes.empty()) {
        error = "texture '" + name + "': the file is empty";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return four channels whatever the file holds, which the size of the
    // copy below relies on.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = "texture '" + name + "': not a readable PNG or JPEG image (" + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    auto tex = fromPixels(w, h, std::move(rgba));
    tex->name_ = name;
    return tex;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto tex = std::make_shared<Texture>();
    // A 2 × 2 image needs exactly 16 bytes. Widening before multiplying keeps large sizes from
    // overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return tex;
    tex->width_ = width;
    tex->height_ = height;
    tex->pixels_ = std::move(rgba);
    return tex;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, const Color& color) {
    if (width <= 0 || height <= 0) return std::make_shared<Texture>();
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    auto tex = fromPixels(width, height, std::move(rgba));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tex->setPixel(x, y, color);
    // Each setPixel() call above bumped the revision; a new texture starts at 0 like the others.
    tex->revision_ = 0;
    return tex;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0.0f);
    // Row-major offset: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    // Clamping comes first so the value fits a byte; 0.5 becomes 127.5 and rounds to 128.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(clamp01(c[i]) * 255.0f));
    ++revision_;
}

}  // namespace platform
