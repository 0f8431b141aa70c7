/*
 * Turns scene and template JSON into scene objects in two phases. Parsing builds a tree of
 * descriptions, tries field values on scratch components and gathers errors with their file and
 * JSON path, so that one run can report many problems. Creation walks that tree inside one world
 * batch and queues object references until the whole batch exists, because a reference may point
 * to an object made later. Each template instance gets its own id scope, so two copies of a
 * template don't clash. An error in either phase means that no objects are handed back.
 */
#include "platform/scene/scene_loader.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/asset_store.h"
#include "platform/class_registry.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/json_text.h"
#include "platform/load_context.h"
#include "platform/scene/template.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {
namespace {

using nlohmann::json;

// {"ref": "id"} gives the id, null gives an empty id; false for anything else.
bool referenceId(const json& ref, std::string& id) {
    id.clear();
    if (ref.is_null()) return true;
    // The size test rejects extra keys next to "ref".
    if (!ref.is_object() || ref.size() != 1 || !ref.contains("ref") || !ref["ref"].is_string()) return false;
    id = ref["ref"].get<std::string>();
    // {"ref": ""} fails here, so true with an empty id can only mean null.
    return !id.empty();
}

const char* const kBadReference = "expected {\"ref\": \"id\"} or null";

// Shared by both phases: a file name, the current JSON path and the error list.
class PathContext : public FileLoadContext {
public:
    PathContext(AssetStore& assets, std::vector<std::string>& errors) : FileLoadContext(assets, {}, errors) {}
};

// ---------------------------------------------------------------- parsing

class ParseContext final : public PathContext {
public:
    using PathContext::PathContext;

    // The assign callback is ignored: no objects exist while parsing. Only the id and the place of
    // the reference are kept, since the id may be declared further down the file;
    // checkReferences() looks them up at the end.
    void resolveObject(const json& ref, std::function<std::string(SceneObject*)>) override {
        std::string id;
        if (!referenceId(ref, id)) error(kBadReference);
        else if (!id.empty()) references_.push_back({id, path_});
    }

    void declareId(const std::string& id) {
        // emplace() leaves an existing entry alone, so a second and a third use of an id both
        // report the path of the first.
        auto [it, inserted] = ids_.emplace(id, path_);
        if (!inserted) error("duplicate id '" + id + "' (first at " + it->second + ")");
    }

    // Every reference names an id of this file.
    void checkReferences() {
        for (const auto& [id, path] : references_) {
            if (ids_.count(id)) continue;
            // Puts the message at the place where the reference was written. The path is not
            // restored afterwards, so this runs as the last step of a parse.
            setPath(path);
            error("unknown id '" + id + "'");
        }
    }

private:
    struct Reference {
        std::string id;
        std::string path;
    };
    std::unordered_map<std::string, std::string> ids_;  // id -> path of the object that declares it
    std::vector<Reference> references_;
};

// Keys are handled in this order whatever their order in the file, so ids are
// declared before the children's.
const char* const kObjectKeys[] = {"id",    "template", "name",  "tag",        "layer",   "active",
                                   "position", "rotation", "scale", "components", "children"};

bool knownObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// No coordinate of a pose lies further out than this (units), nor a scale
// beyond it: floats lose the detail physics needs long before.
constexpr FieldRange kPositionRange{-10000.0, 10000.0};
constexpr FieldRange kScaleRange{-10000.0, 10000.0};
constexpr float kSmallestScale = 0.0001f;

// Gives nullopt both for an absent key and for a bad value; only the bad value adds an error. The
// codec reports through ctx, so a changed error count is how a failed read is noticed. A range has
// an effect for Vec3 only, and is checked only after a clean read, so that a malformed vector
// isn't also reported as out of range.
template <class T>
std::optional<T> readValue(ParseContext& ctx, const json& j, const char* key,
                           std::optional<FieldRange> range = std::nullopt) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    LoadPathScope scope(ctx, key);
    const size_t before = ctx.errorCount();
    T value{};
    FieldCodec<T>::read(*it, value, ctx);
    if constexpr (std::is_same_v<T, Vec3>)
        if (range && ctx.errorCount() == before) checkFieldRange(value, *range, ctx);
    if (ctx.errorCount() != before) return std::nullopt;
    return value;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// On a missing or unknown type this returns with out.type still null. The error it adds makes the
// whole parse fail, so creation can use the type without a test.
void parseComponent(ParseContext& ctx, const json& j, ComponentDescription& out) {
    out.path = ctx.path();
    if (!j.is_object()) {
        ctx.error("expected a component {\"type\": ...}");
        return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end()) {
        ctx.error("missing key 'type'");
        return;
    }
    if (!typeIt->is_string()) {
        LoadPathScope scope(ctx, "type");
        ctx.error("expected a component type name");
        return;
    }
    const std::string type = typeIt->get<std::string>();
    out.type = ClassRegistry::instance().find(type);
    if (!out.type) {
        LoadPathScope scope(ctx, "type");
        ctx.error("unknown component type '" + type + "'");
        return;
    }
    out.enabled = readValue<bool>(ctx, j, "enabled");
    // Values are checked by reading them into a scratch component; assets they
    // name are loaded (and cached) on the way.
    std::unique_ptr<Component> scratch = out.type->create();
    // The scratch component is never attached to an object and is freed on return. What is kept is
    // the raw JSON, because creation reads it again into each real component, and one template
    // description can be created many times.
    for (const auto& [key, value] : j.items()) {
        if (key == "type" || key == "enabled") continue;
        LoadPathScope scope(ctx, key);
        const FieldInfo* field = out.type->findField(key);
        if (!field) {
            ctx.error("unknown field '" + key + "' of " + type);
            continue;
        }
        field->read(*scratch, value, ctx);
        // Stored even if the read complained; the error already stops the description from being
        // used.
        out.fields.push_back({field, value, ctx.path()});
    }
}

void parseObject(ParseContext& ctx, const json& j, ObjectDescription& out);

void parseTemplateReference(ParseContext& ctx, const json& value, ObjectDescription& out) {
    LoadPathScope scope(ctx, "template");
    if (!value.is_string()) {
        ctx.error("expected a template path");
        return;
    }
    const std::string path = value.get<std::string>();
    std::error_code ec;
    // Checked first so that a missing file is reported at the reference, in the file that names
    // it. The error_code overload returns false instead of throwing when the path can't be
    // examined.
    if (!std::filesystem::is_regular_file(ctx.assets().resolve(path), ec)) {
        ctx.error("cannot find template '" + path + "'");
        return;
    }
    std::string error;
    out.instanceOf = ctx.assets().get<Template>(path, error);
    if (out.instanceOf) return;
    // The template's own problems name the template file and their place in it.
    for (std::string& line : splitLines(error)) ctx.addRaw(std::move(line));
}

// Carries on after most errors so that one pass reports as much as it can; out may then be only
// partly filled. Children are parsed by recursion, and the LoadPathScope objects extend the path
// on the way in and restore it on the way out.
void parseObject(ParseContext& ctx, const json& j, ObjectDescription& out) {
    out.path = ctx.path();
    if (!j.is_object()) {
        ctx.error("expected an object {\"name\": ...}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (knownObjectKey(key)) continue;
        LoadPathScope scope(ctx, key);
        ctx.error("unknown key '" + key + "'");
    }
    if (auto it = j.find("id"); it != j.end()) {
        LoadPathScope scope(ctx, "id");
        if (!it->is_string() || it->get<std::string>().empty()) ctx.error("expected an id string");
        else {
            out.id = it->get<std::string>();
            ctx.declareId(out.id);
        }
    }
    // A plain object must have a name. An instance may leave it out and keeps the name of the
    // template's root.
    if (auto it = j.find("template"); it != j.end()) parseTemplateReference(ctx, *it, out);
    else if (!j.contains("name")) ctx.error("missing key 'name'");
    out.name = readValue<std::string>(ctx, j, "name");
    out.tag = readValue<std::string>(ctx, j, "tag");
    if (auto it = j.find("layer"); it != j.end()) {
        LoadPathScope scope(ctx, "layer");
        // Compared as 64-bit before narrowing: 4294967296 would become 0 as a 32-bit int and pass
        // as a valid layer. A value such as 3.0 is refused as well, since it is not stored as an
        // integer.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) ctx.error("expected a layer 0..31");
        else out.layer = it->get<int>();
    }
    out.active = readValue<bool>(ctx, j, "active");
    out.position = readValue<Vec3>(ctx, j, "position", kPositionRange);
    out.rotation = readValue<Quat>(ctx, j, "rotation");
    out.scale = readValue<Vec3>(ctx, j, "scale", kScaleRange);
    // Tests the size of each axis without its sign: (1, 0, 1) is refused because of its middle
    // axis, while a mirroring scale of (-1, 1, 1) passes.
    if (out.scale && glm::any(glm::lessThan(glm::abs(*out.scale), Vec3(kSmallestScale)))) {
        LoadPathScope scope(ctx, "scale");
        ctx.error("a scale below 0.0001 (or 0) flattens the object and what hangs below it");
        out.scale.reset();
    }
    if (auto it = j.find("components"); it != j.end()) {
        LoadPathScope scope(ctx, "components");
        if (!it->is_array()) ctx.error("expected a list of components");
        else {
            // Sized up front, so entry i matches item i of the file even when an earlier item was
            // bad.
            out.components.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                LoadPathScope item(ctx, "[" + std::to_string(i) + "]");
                parseComponent(ctx, (*it)[i], out.components[i]);
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        LoadPathScope scope(ctx, "children");
        if (!it->is_array()) ctx.error("expected a list of objects");
        else {
            // Sized before the recursion, so the references handed down to parseObject() stay
            // valid while the children are filled in.
            out.children.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                LoadPathScope item(ctx, "[" + std::to_string(i) + "]");
                parseObject(ctx, (*it)[i], out.children[i]);
            }
        }
    }
}

// Reads a file through the asset store; false with one message when it cannot.
bool readText(AssetStore& assets, const std::string& path, std::string& text, std::vector<std::string>& errors) {
    std::string error;
    if (assets.read(path, text, error)) return true;
    errors.push_back(path + ": " + error);
    return false;
}

// Template files being read on this thread, to catch a template that contains itself.
thread_local std::vector<std::string> templatesInProgress;

// ---------------------------------------------------------------- creation

class CreateContext final : public PathContext {
public:
    CreateContext(World& world, AssetStore& assets, std::vector<std::string>& errors)
        : PathContext(assets, errors), world_(world) {}

    World& world() { return world_; }

    // Each file copy (the scene, each template instance) has its own ids.
    struct Scope {
        std::string file;
        std::unordered_map<std::string, SceneObject*> ids;
    };
    // Opens a fresh id scope and switches the file named in messages. The caller must hand the
    // returned scope back to leave(). Scopes stay in scopes_ after that, because queued references
    // still point to them.
    Scope* enter(const std::string& file) {
        Scope* previous = scope_;
        scope_ = &scopes_.emplace_back();
        scope_->file = file;
        setFile(file);
        return previous;
    }
    // Reads the previous scope's file, so it must not be null. The first enter() of a context
    // returns null, which is why createBatch() leaves its outermost scope open.
    void leave(Scope* previous) {
        scope_ = previous;
        setFile(scope_->file);
    }
    Scope& scope() { return *scope_; }

    // Keeps the current scope and path with the reference, as both will have moved on by the time
    // resolveAll() runs.
    void resolveObject(const json& ref, std::function<std::string(SceneObject*)> assign) override {
        pending_.push_back({ref, std::move(assign), scope_, path_});
    }

    // Needs all objects of the batch to exist with their ids recorded. File and path are set back
    // for each reference, so that a message points into the template or scene it was written in.
    void resolveAll() {
        for (Pending& p : pending_) {
            setFile(p.scope->file);
            setPath(p.path);
            std::string id;
            if (!referenceId(p.ref, id)) {
                error(kBadReference);
                continue;
            }
            // Stays null for a null reference and is still passed to assign, so an explicit null
            // reaches the field instead of being skipped.
            SceneObject* target = nullptr;
            if (!id.empty()) {
                auto it = p.scope->ids.find(id);
                if (it == p.scope->ids.end()) {
                    error("unknown id '" + id + "'");
                    continue;
                }
                target = it->second;
            }
            // The callback returns an empty string when it accepts the target, otherwise the text
            // of the problem.
            const std::string problem = p.assign(target);
            if (!problem.empty()) error(problem);
        }
        pending_.clear();
    }

private:
    struct Pending {
        json ref;
        std::function<std::string(SceneObject*)> assign;
        Scope* scope;
        std::string path;
    };
    World& world_;
    std::deque<Scope> scopes_;  // stable addresses
    Scope* scope_ = nullptr;
    std::vector<Pending> pending_;
};

void readFields(CreateContext& ctx, Component& component, const ComponentDescription& desc) {
    // Needed when an instance overrides a component that the template already made; addComponent()
    // has set it by the time it calls here.
    if (desc.enabled) component.setEnabled(*desc.enabled);
    for (const FieldValue& f : desc.fields) {
        // The full path was stored while parsing, so creation sets it directly instead of building
        // it up level by level.
        ctx.setPath(f.path);
        f.field->read(component, f.value, ctx);
    }
}

void addComponent(CreateContext& ctx, SceneObject& object, const ComponentDescription& desc) {
    std::unique_ptr<Component> made = desc.type->create();
    if (desc.enabled) made->setEnabled(*desc.enabled);  // before the world sees it
    // The object takes ownership here; the raw pointer is kept to fill in the fields.
    Component* c = object.addComponent(std::move(made));
    readFields(ctx, *c, desc);
}

// Unset keys leave the object as it is, which is how overrides work: if the template's root has
// layer 3 and the instance gives only a position, the layer stays 3.
void applyIdentity(SceneObject& o, const ObjectDescription& desc) {
    if (desc.name) o.setName(*desc.name);
    if (desc.tag) o.setTag(*desc.tag);
    if (desc.layer) o.setLayer(*desc.layer);
    if (desc.position) o.setLocalPosition(*desc.position);
    if (desc.rotation) o.setLocalRotation(*desc.rotation);
    if (desc.scale) o.setLocalScale(*desc.scale);
    if (desc.active) o.setActive(*desc.active);
}

// Makes the object and then everything below it, so a parent exists before its children. A
// template's root may itself be an instance of another template; the recursion then opens one more
// scope.
SceneObject* createObject(CreateContext& ctx, const ObjectDescription& desc, SceneObject* parent) {
    SceneObject* o = nullptr;
    if (desc.instanceOf) {
        CreateContext::Scope* outer = ctx.enter(desc.instanceOf->path());
        o = createObject(ctx, desc.instanceOf->root(), parent);
        // Left before the overrides are applied: they were written in the outer file, so their
        // references must be looked up among its ids and their errors must name it.
        ctx.leave(outer);
        applyIdentity(*o, desc);
        // A component of a type the template root has overrides the first such
        // component; any other type is added.
        for (const ComponentDescription& c : desc.components) {
            Component* existing = nullptr;
            for (const auto& have : o->components())
                if (&have->classInfo() == c.type) {
                    existing = have.get();
                    break;
                }
            if (existing) readFields(ctx, *existing, c);
            else addComponent(ctx, *o, c);
        }
    } else {
        o = ctx.world().createObject(desc.name.value_or("Object"), parent);
        applyIdentity(*o, desc);
        for (const ComponentDescription& c : desc.components) addComponent(ctx, *o, c);
    }
    // Recorded in the outer scope, so the instancing file can refer to the copied root by the id
    // it gave. An id the template gives its own root stays in the template's scope.
    if (!desc.id.empty()) ctx.scope().ids[desc.id] = o;
    // For an instance these are added below the copied root, next to the children that came from
    // the template.
    for (const ObjectDescription& child : desc.children) createObject(ctx, child, o);
    return o;
}

// Creates `objects` as one batch; see SceneLoader::create.
std::vector<SceneObject*> createBatch(World& world, const std::string& file,
                                      const std::vector<const ObjectDescription*>& objects, SceneObject* parent,
                                      std::vector<std::string>& errors, const std::function<void()>& commit) {
    // The list may already hold messages from the caller, so failure is judged by growth and not
    // by whether it is empty.
    const size_t before = errors.size();
    CreateContext ctx(world, world.engine().assets(), errors);
    ctx.enter(file);
    world.beginCreationBatch();
    std::vector<SceneObject*> roots;
    roots.reserve(objects.size());
    for (const ObjectDescription* o : objects) roots.push_back(createObject(ctx, *o, parent));
    // Runs before the batch ends, so references are filled in before the hooks run.
    ctx.resolveAll();
    if (errors.size() != before) {
        // Never created: no hook has run; hide them and let the frame delete them.
        for (SceneObject* r : roots) {
            r->setActive(false);
            world.destroy(r);
        }
        world.endCreationBatch();
        return {};
    }
    // Called only when the whole batch succeeded, and before the batch ends, so the caller can
    // finish its own switch ahead of the hooks.
    if (commit) commit();
    world.endCreationBatch();
    return roots;
}

}  // namespace

// ---------------------------------------------------------------- SceneLoader

std::shared_ptr<const SceneDescription> SceneLoader::parseSceneFile(AssetStore& assets, const std::string& path,
                                                                    std::vector<std::string>& errors,
                                                                    const std::function<void(float)>& progress) {
    std::string text;
    if (!readText(assets, path, text, errors)) return nullptr;
    return parseScene(assets, path, text, errors, progress);
}

std::shared_ptr<const SceneDescription> SceneLoader::parseScene(AssetStore& assets, const std::string& file,
                                                                std::string_view text, std::vector<std::string>& errors,
                                                                const std::function<void(float)>& progress) {
    std::shared_ptr<const SceneDescription> scene;
    guardFileReader(file, errors, [&] { scene = parseSceneText(assets, file, text, errors, progress); });
    return scene;
}

std::shared_ptr<const SceneDescription> SceneLoader::parseSceneText(AssetStore& assets, const std::string& file,
                                                                    std::string_view text,
                                                                    std::vector<std::string>& errors,
                                                                    const std::function<void(float)>& progress) {
    json j;
    if (!parseJsonText(file, text, j, errors)) return nullptr;
    auto scene = std::make_shared<SceneDescription>();
    scene->file = file;
    // A default: "levels/cave.json" gives "cave", until a valid "name" key replaces it.
    scene->name = std::filesystem::path(file).stem().string();
    const size_t before = errors.size();
    ParseContext ctx(assets, errors);
    ctx.setFile(file);
    if (!j.is_object()) {
        ctx.error("expected a scene {\"name\": ..., \"objects\": [...]}");
        return nullptr;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "name" || key == "objects") continue;
        LoadPathScope scope(ctx, key);
        ctx.error("unknown key '" + key + "'");
    }
    if (auto name = readValue<std::string>(ctx, j, "name")) scene->name = *name;
    if (auto it = j.find("objects"); it != j.end()) {
        LoadPathScope scope(ctx, "objects");
        if (!it->is_array()) ctx.error("expected a list of objects");
        else {
            scene->objects.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                // Reported before each object and divided by one more than the count: four objects
                // give 0, 0.2, 0.4 and 0.6. It never reaches 1 here, as the reference check is
                // still to come.
                if (progress) progress(static_cast<float>(i) / static_cast<float>(it->size() + 1));
                LoadPathScope item(ctx, "[" + std::to_string(i) + "]");
                parseObject(ctx, (*it)[i], scene->objects[i]);
            }
        }
    }
    ctx.checkReferences();
    // All or nothing: a single error gives null, so a scene that is returned has its types found
    // and its references matched to ids.
    if (errors.size() != before) return nullptr;
    return scene;
}

bool SceneLoader::parseTemplateFile(AssetStore& assets, const std::string& path, ObjectDescription& out,
                                    std::vector<std::string>& errors) {
    // If a.json uses b.json and b.json uses a.json again, the second read of a.json finds its path
    // in the list and stops there instead of recursing without end.
    for (const std::string& p : templatesInProgress)
        if (p == path) {
            errors.push_back(path + ": the template contains itself");
            return false;
        }
    std::string text;
    if (!readText(assets, path, text, errors)) return false;
    json j;
    if (!parseJsonText(path, text, j, errors)) return false;
    const size_t before = errors.size();
    // Added only after the early returns above, so that each push is matched by the pop below.
    templatesInProgress.push_back(path);
    guardFileReader(path, errors, [&] {
        // A context of its own keeps the template's ids apart from those of the file that uses it.
        ParseContext ctx(assets, errors);
        ctx.setFile(path);
        parseObject(ctx, j, out);
        ctx.checkReferences();
    });
    templatesInProgress.pop_back();
    // On false, out may hold a partly read object and must not be used.
    return errors.size() == before;
}

std::vector<SceneObject*> SceneLoader::create(World& world, const SceneDescription& scene,
                                              std::vector<std::string>& errors, const std::function<void()>& commit) {
    // Pointers into the scene, which must stay unchanged during the call; nothing is copied.
    std::vector<const ObjectDescription*> objects;
    objects.reserve(scene.objects.size());
    for (const ObjectDescription& o : scene.objects) objects.push_back(&o);
    return createBatch(world, scene.file, objects, nullptr, errors, commit);
}

SceneObject* SceneLoader::create(World& world, const std::string& file, const ObjectDescription& object,
                                 SceneObject* parent, std::vector<std::string>& errors) {
    std::vector<SceneObject*> roots = createBatch(world, file, {&object}, parent, errors, {});
    // An empty list means that errors were added and the object was discarded.
    return roots.empty() ? nullptr : roots.front();
}

std::vector<std::string> SceneLoader::load(World& world, AssetStore& assets, const std::string& path) {
    std::vector<std::string> errors;
    // Creation is skipped when parsing gave null. Both phases add to the same list, so an empty
    // result means the scene was loaded.
    if (auto scene = parseSceneFile(assets, path, errors)) create(world, *scene, errors);
    return errors;
}

}  // namespace platform
