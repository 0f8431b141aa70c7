// Loads and caches assets (clips, textures, templates, ...) by path relative to
// the assets folder. An asset type T provides
//   static std::shared_ptr<T> loadAsset(AssetStore&, const std::string& path, std::string& error);
// Safe to call from the scene loader's worker thread.
//
// Every asset file is opened through readAssetFile: a regular file (never a
// folder or a device, which would fail or read for ever) of at most
// kMaxAssetFileBytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

// The largest asset file read (64 MiB): generated music is a few MiB.
constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{64} << 20;

// Reads a whole asset file; false with `error` ("cannot open the file", "names
// a folder, not a file", ...) when it is missing, not a regular file or too large.
bool readAssetFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
bool readAssetFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error);

class AssetStore {
public:
    explicit AssetStore(std::filesystem::path root = {}) : roots_{std::move(root)} {}

    // The authored assets folder; further roots (generated assets) are searched after it.
    const std::filesystem::path& root() const { return roots_.front(); }
    void setRoot(std::filesystem::path root) { roots_.front() = std::move(root); }
    void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    // A root searched before all others: what lies there replaces the same path anywhere else.
    void addFirstRoot(std::filesystem::path root) { firstRoots_.push_back(std::move(root)); }

    // Full path of an asset: absolute paths as they are, relative ones from the
    // first root that has the file (the authored folder when none has it).
    std::filesystem::path resolve(const std::string& path) const {
        std::filesystem::path p(path);
        if (p.is_absolute()) return p;
        for (const auto* list : {&firstRoots_, &roots_})
            for (const auto& r : *list) {
                std::error_code ec;
                if (std::filesystem::exists(r / p, ec)) return r / p;
            }
        return roots_.front() / p;
    }

    // Reads the file of an asset path (see readAssetFile).
    template <class Bytes>
    bool read(const std::string& path, Bytes& bytes, std::string& error) const {
        return readAssetFile(resolve(path), bytes, error);
    }

    // The asset at `path`, loaded once; nullptr with `error` set when it fails.
    template <class T>
    std::shared_ptr<T> get(const std::string& path, std::string& error) {
        const Key key{std::type_index(typeid(T)), path};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = cache_.find(key);
            if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        }
        std::shared_ptr<T> asset = T::loadAsset(*this, path, error);
        if (!asset) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        auto [it, inserted] = cache_.emplace(key, asset);
        return std::static_pointer_cast<T>(it->second);
    }

    // Puts an asset made in code under a path (tests, generated assets).
    template <class T>
    void put(const std::string& path, std::shared_ptr<T> asset) {
        std::lock_guard<std::mutex> lock(mutex_);
        cache_[Key{std::type_index(typeid(T)), path}] = std::move(asset);
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        cache_.clear();
    }

    // Drops what was loaded from one path, of every type, so the next get reads the file again.
    void forget(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(cache_, [&](const auto& entry) { return entry.first.path == path; });
    }

private:
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return k.type.hash_code() ^ (std::hash<std::string>{}(k.path) * 31u);
        }
    };

    std::vector<std::filesystem::path> firstRoots_;
    std::vector<std::filesystem::path> roots_;
    std::mutex mutex_;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> cache_;
};

}  // namespace platform
