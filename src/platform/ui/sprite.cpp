#include "platform/ui/sprite.h"

#include <stb/stb_image.h>

#include "platform/asset_store.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->file = store.resolve(path).string();
    int channels = 0;
    if (!stbi_info(s->file.c_str(), &s->width, &s->height, &channels)) {
        const char* why = stbi_failure_reason();
        error = s->file + ": not a readable image" + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    return s;
}

}  // namespace platform
