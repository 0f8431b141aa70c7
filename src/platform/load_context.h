// What a field reader sees while scene data is read: error reporting at the
// current JSON path, deferred object references and the asset store.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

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

// The context of one data file: every problem becomes one line
// "<file>: <JSON pointer>: <message>" in `errors`. Path segments may be given
// as "[3]", ".key", "/key" or a bare key. Object references are refused; the
// scene loader's contexts resolve them.
class FileLoadContext : public LoadContext {
public:
    FileLoadContext(AssetStore& assets, std::string file, std::vector<std::string>& errors)
        : assets_(assets), errors_(errors), file_(std::move(file)) {}

    void error(std::string_view message) override;
    void pushPath(std::string segment) override;
    void popPath() override;
    void resolveObject(const nlohmann::json& ref, std::function<std::string(SceneObject*)> assign) override;
    AssetStore& assets() override { return assets_; }

    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }
    // The current JSON pointer ("" at the top).
    const std::string& path() const { return path_; }
    void setPath(std::string path);
    // A line that already names its own file (a template's problems).
    void addRaw(std::string line) { errors_.push_back(std::move(line)); }
    size_t errorCount() const { return errors_.size(); }

protected:
    AssetStore& assets_;
    std::vector<std::string>& errors_;
    std::string file_;
    std::string path_;
    std::vector<size_t> marks_;
};

// Reads the data file at the asset path strictly (readJsonFile) and walks it
// with `read` under a FileLoadContext named by the file's full path, catching
// what it throws (guardFileReader); false with every problem, joined, in `error`.
bool readDataFile(AssetStore& assets, const std::string& path, std::string& error,
                  const std::function<void(const nlohmann::json&, FileLoadContext&)>& read);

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
