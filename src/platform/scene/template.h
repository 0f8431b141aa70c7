// A template: one object tree read from a file, copied into the world on
// demand (balls, display animations). An asset: fields of type
// std::shared_ptr<const Template> name it by path, and the asset store caches it.
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/scene/scene_description.h"

namespace platform {

class AssetStore;
class SceneObject;
class World;

class Template {
public:
    // Reads and checks the file (any thread); nullptr with `error` holding
    // every problem, one per line.
    static std::shared_ptr<Template> loadAsset(AssetStore& assets, const std::string& path, std::string& error);
    // A template from an already parsed tree (tests, code-made templates).
    Template(std::string path, ObjectDescription root) : path_(std::move(path)), root_(std::move(root)) {}

    const std::string& path() const { return path_; }
    const ObjectDescription& root() const { return root_; }
    const std::string& name() const;

    // Creates a copy under `parent` (nullptr: a root) as one creation batch,
    // with the template's own local pose; returns its root. nullptr (logged)
    // when a reference of the template cannot be resolved.
    SceneObject* instantiate(World& world, SceneObject* parent = nullptr) const;
    // The same, with the root placed at this world pose.
    SceneObject* instantiate(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const;

private:
    std::string path_;
    ObjectDescription root_;
};

}  // namespace platform
