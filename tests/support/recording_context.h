// Reads fields outside a scene file: keeps every error, resolves no reference.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_store.h"
#include "platform/load_context.h"

namespace testing_support {

// Gives code that reads fields a load context which appends each error to a list, hands out the
// caller's asset store and ignores paths and object references, so a resolve callback passed to it
// is never run.
class RecordingContext : public platform::LoadContext {
public:
    explicit RecordingContext(platform::AssetStore& store) : store_(store) {}
    void error(std::string_view message) override { errors.emplace_back(message); }
    void pushPath(std::string) override {}
    void popPath() override {}
    void resolveObject(const nlohmann::json&, std::function<std::string(platform::SceneObject*)>) override {}
    platform::AssetStore& assets() override { return store_; }

    // Messages in the order reported, without a path, since pushPath drops it.
    std::vector<std::string> errors;

private:
    // Held by reference, so the store must outlive the context.
    platform::AssetStore& store_;
};

}  // namespace testing_support
