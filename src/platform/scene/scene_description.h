// Scene data read and checked but not yet created. Parsing makes these on any
// thread; SceneLoader::create turns them into scene objects on the main thread.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

class ClassInfo;
struct FieldInfo;
class Template;

struct FieldValue {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
    std::string path;  // JSON path of the value in its file
};

struct ComponentDescription {
    const ClassInfo* type = nullptr;
    std::optional<bool> enabled;  // unset: as made (enabled), or as in the template
    std::string path;
    std::vector<FieldValue> fields;
};

// A plain object, or (instanceOf set) a copy of a template whose root takes
// the keys given here as overrides.
struct ObjectDescription {
    std::string path;
    std::string id;  // empty: not referenced
    std::shared_ptr<const Template> instanceOf;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;  // local to the parent
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
};

struct SceneDescription {
    std::string file;  // as given to the loader; names the file in messages
    std::string name;  // "name", else the file's stem
    std::vector<ObjectDescription> objects;
};

}  // namespace platform
