// A picture for interface images and sprites: an image file in the assets
// folder. Loading checks the file and reads its size; the pixels are read by
// the renderer when it first draws it.
#pragma once

#include <memory>
#include <string>

namespace platform {

class AssetStore;

struct Sprite {
    std::string path;  // as given, relative to the assets folder
    std::string file;  // resolved file
    int width = 0;     // pixels
    int height = 0;

    // The asset store's loader; fails when the file is missing or not an image.
    static std::shared_ptr<Sprite> loadAsset(AssetStore& store, const std::string& path, std::string& error);
};

}  // namespace platform
