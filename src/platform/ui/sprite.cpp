/*
 * Loads a sprite's description: the file is read whole into memory, but only the image header is
 * parsed for its size, and the bytes are dropped on return.
 */
#include "platform/ui/sprite.h"

#include <stb/stb_image.h>

#include <vector>

#include "platform/asset_store.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    // Resolved before the read because both error messages begin with this name.
    s->file = store.resolve(path).string();
    int channels = 0;
    std::vector<uint8_t> bytes;
    if (!store.read(path, bytes, error)) {
        error = s->file + ": " + error;
        return nullptr;
    }
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &s->width, &s->height, &channels)) {
        const char* why = stbi_failure_reason();
        error = s->file + ": not a readable image" + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    return s;
}

}  // namespace platform
