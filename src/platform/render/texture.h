// A texture asset: RGBA pixels in memory, loaded from PNG or JPEG files or made
// in code. The renderer uploads it and re-uploads when revision() changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

class AssetStore;

enum class TextureFilter : uint8_t { Point, Bilinear };
enum class TextureWrap : uint8_t { Repeat, Clamp };

class Texture {
public:
    // Loads a PNG or JPEG file; nullptr with `error` naming the file and the reason.
    static std::shared_ptr<Texture> loadAsset(AssetStore& assets, const std::string& path, std::string& error);
    // Decodes an image held in memory; `name` is used in the error text.
    static std::shared_ptr<Texture> fromEncoded(const std::vector<uint8_t>& bytes, const std::string& name,
                                                std::string& error);
    // A texture from 8-bit RGBA pixels, rows from the top of the image down; a
    // size that does not match width × height × 4 gives an empty texture.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A width × height texture of one colour.
    static std::shared_ptr<Texture> solid(int width, int height, const Color& color);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Rows top to bottom, 4 bytes per pixel. Texture coordinate (0, 0) is the
    // bottom-left corner, so the first row here is sampled at v = 1.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Pixel (x, y) with y counted from the top row; out of range reads as clear black.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    // Bumped by every change of the pixels, so uploaded copies know they are stale.
    uint64_t revision() const { return revision_; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t revision_ = 0;
};

}  // namespace platform
