// Scene files: JSON read into descriptions (any thread), then created in the
// world as one creation batch (main thread). The format is in README.md,
// "Scene files".
//
// Every problem is one line "<file>: <JSON path>: <what>"; all problems of a
// file are reported in one pass, and a file with problems creates nothing.
// Component values are checked on scratch components made by the class
// registry, so component constructors must not need the engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_description.h"

namespace platform {

class AssetStore;
class SceneObject;
class World;

class SceneLoader {
public:
    // ---- parsing: any thread; assets named by the file are loaded here
    // Reads a scene file (a path for the asset store); nullptr with `errors`
    // filled when it has problems. `progress` gets 0..1 (1 excluded) as the
    // top-level objects are checked.
    static std::shared_ptr<const SceneDescription> parseSceneFile(AssetStore& assets, const std::string& path,
                                                                  std::vector<std::string>& errors,
                                                                  const std::function<void(float)>& progress = {});
    // The same from text; `file` names it in messages.
    static std::shared_ptr<const SceneDescription> parseScene(AssetStore& assets, const std::string& file,
                                                              std::string_view text, std::vector<std::string>& errors,
                                                              const std::function<void(float)>& progress = {});
    // Reads a template file: one object tree. False with `errors` filled on problems.
    static bool parseTemplateFile(AssetStore& assets, const std::string& path, ObjectDescription& out,
                                  std::vector<std::string>& errors);

    // ---- creation: main thread
    // Creates the scene's objects as one creation batch and returns its roots.
    // `commit` runs once every object exists and every reference is resolved,
    // just before the creation hooks (a scene switch removes the old scene
    // there). On a problem (a reference to an object lacking the component)
    // `errors` is filled, nothing is kept and no hook runs; the half-made
    // objects are inactive and deleted with the frame's other destroys.
    static std::vector<SceneObject*> create(World& world, const SceneDescription& scene,
                                            std::vector<std::string>& errors,
                                            const std::function<void()>& commit = {});
    // One object tree of `file` under `parent` (nullptr: a root), as above.
    static SceneObject* create(World& world, const std::string& file, const ObjectDescription& object,
                               SceneObject* parent, std::vector<std::string>& errors);

    // Parses and creates a scene file in one go; returns the problems (empty: loaded).
    static std::vector<std::string> load(World& world, AssetStore& assets, const std::string& path);

private:
    static std::shared_ptr<const SceneDescription> parseSceneText(AssetStore& assets, const std::string& file,
                                                                  std::string_view text,
                                                                  std::vector<std::string>& errors,
                                                                  const std::function<void(float)>& progress);
};

}  // namespace platform
