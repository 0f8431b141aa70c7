// The one class registry. Every component class (engine components and game
// behaviours alike) registers its fields and named operations once; the scene
// loader, messages by name, routines and delayed calls by name, interface
// bindings and animation events all go through it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/arg.h"
#include "platform/routine.h"

namespace platform {

class Component;
class LoadContext;
template <class T>
class ClassBuilder;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // shown in load errors: "int", "list of float", "reference to Target", ...
    // Reads the field from scene data; reports problems through the context.
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    // Writes the field's current value as scene data (copying, saving).
    std::function<void(const Component&, nlohmann::json&)> write;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool returnsRoutine = false;
    // Calls the operation with an argument already of kind `arg`. A routine
    // operation returns the routine it made, not yet started; others return an
    // empty routine.
    std::function<Routine(Component&, const Arg&)> call;
};

// The per-frame hooks of a behaviour class. The world calls only those the
// class overrides, so a behaviour without them costs nothing per step.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

class ClassInfo {
public:
    const std::string& name() const { return name_; }
    bool isBehaviour() const { return isBehaviour_; }
    // FrameHook bits, found when the class registers.
    uint8_t frameHooks() const { return frameHooks_; }
    // The C++ type registered; a subclass without a registration of its own differs.
    const std::type_info& type() const { return *type_; }
    std::unique_ptr<Component> create() const;

    const FieldInfo* findField(std::string_view name) const;
    const OpInfo* findOp(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }

    // Used by ClassBuilder during registration.
    void addField(FieldInfo f);
    void addOp(OpInfo op);

private:
    template <class T>
    friend const ClassInfo& registerClass(const char* name);

    std::string name_;
    bool isBehaviour_ = false;
    uint8_t frameHooks_ = 0;
    const std::type_info* type_ = &typeid(void);
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
    std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> fieldIndex_;
    std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> opIndex_;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;  // sorted by name
    const ClassInfo& add(std::unique_ptr<ClassInfo> info);
    // True when some registered class has an operation of that name; a name
    // none has is a misspelling wherever it comes from.
    bool hasOperation(std::string_view name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>, StringHash, std::equal_to<>> classes_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> opNames_;  // of every class
};

}  // namespace platform

// In a component class body: declares the class's registration.
#define PLATFORM_CLASS(T)                                                              \
public:                                                                                \
    static const ::platform::ClassInfo& staticClass();                                 \
    const ::platform::ClassInfo& classInfo() const override { return staticClass(); } \
    static void describe(::platform::ClassBuilder<T>& b);

// In the class's source file (include "platform/class_builder.h"), in the
// class's namespace, followed by the body of describe(b).
#define PLATFORM_REGISTER(T)                                                                \
    const ::platform::ClassInfo& T::staticClass() {                                         \
        static const ::platform::ClassInfo& info = ::platform::registerClass<T>(#T);        \
        return info;                                                                        \
    }                                                                                       \
    [[maybe_unused]] static const ::platform::ClassInfo& T##_registration = T::staticClass(); \
    void T::describe([[maybe_unused]] ::platform::ClassBuilder<T>& b)
