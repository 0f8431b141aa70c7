// What a field reader sees while scene data is read: error reporting at the
// current JSON path, deferred object references and the asset store.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class AssetStore;
class SceneObject;

class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Reports a problem at the current JSON path; loading goes on so that all
    // problems of a file are reported in one pass, and then fails.
    virtual void error(std::string_view message) = 0;

    // Nested values push their own path segment (".x", "[3]").
    virtual void pushPath(std::string segment) = 0;
    virtual void popPath() = 0;

    // An object reference ({"ref": "id"} or null), resolved once every object
    // of the file exists. `assign` gets the object (nullptr for null) and
    // returns an error text, or an empty string when it accepted the object.
    virtual void resolveObject(const nlohmann::json& ref, std::function<std::string(SceneObject*)> assign) = 0;

    virtual AssetStore& assets() = 0;
};

// Pushes a path segment for the lifetime of the scope.
class LoadPathScope {
public:
    LoadPathScope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.pushPath(std::move(segment)); }
    ~LoadPathScope() { ctx_.popPath(); }
    LoadPathScope(const LoadPathScope&) = delete;
    LoadPathScope& operator=(const LoadPathScope&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace platform
