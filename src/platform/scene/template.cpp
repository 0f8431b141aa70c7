/*
 * Keeps one parsed object tree and copies it into the world on demand, leaving both the parsing
 * and the creation to SceneLoader. Instantiating does not change the stored tree, so one template
 * can be copied repeatedly.
 */
#include "platform/scene/template.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {

std::shared_ptr<Template> Template::loadAsset(AssetStore& assets, const std::string& path, std::string& error) {
    ObjectDescription root;
    std::vector<std::string> errors;
    if (!SceneLoader::parseTemplateFile(assets, path, root, errors)) {
        error.clear();
        // The separator goes only between problems: "a" and "b" become "a\nb".
        for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return std::make_shared<Template>(path, std::move(root));
}

const std::string& Template::name() const {
    static const std::string kUnnamed = "Object";
    // An unnamed root takes the name of the template it is an instance of, which may look further
    // in the same way.
    if (root_.name) return *root_.name;
    return root_.instanceOf ? root_.instanceOf->name() : kUnnamed;
}

SceneObject* Template::instantiate(World& world, SceneObject* parent) const {
    std::vector<std::string> errors;
    SceneObject* root = SceneLoader::create(world, path_, root_, parent, errors);
    for (const std::string& e : errors) log::error("scene", e);
    return root;
}

SceneObject* Template::instantiate(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const {
    // The outer batch holds the hooks back until the root stands at its pose.
    world.beginCreationBatch();
    SceneObject* root = instantiate(world, parent);
    if (root) root->setPose(position, rotation);
    world.endCreationBatch();
    return root;
}

}  // namespace platform
