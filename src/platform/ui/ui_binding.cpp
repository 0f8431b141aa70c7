/*
 * Connects interface events in scene data to operations on components. FieldCodec::read fills a
 * binding from JSON and leaves a check that runs once the target object is resolved; invoke later
 * makes the call by name. Both use receiver to pick the component, so the check at load and the
 * call follow the same rule.
 */
#include "platform/ui/ui_binding.h"

#include "platform/log.h"
#include "platform/scene_object.h"

namespace platform {

namespace {

// The component that takes the binding's call, or nullptr.
Component* receiver(SceneObject& target, const std::string& componentClass, const std::string& operation) {
    for (const auto& c : target.components()) {
        // The class name must match exactly; the name of a base class doesn't select a component
        // of a derived one. Among several matches, the first in the object's component order that
        // has the operation is taken.
        if (!componentClass.empty() && c->classInfo().name() != componentClass) continue;
        if (c->classInfo().findOp(operation)) return c.get();
    }
    return nullptr;
}

}  // namespace

bool UiBinding::invoke() const {
    SceneObject* t = target.get();
    if (!t) {
        log::warning("ui", "binding of '" + operation + "' has no target");
        return false;
    }
    // Looked up again on each call rather than kept from loading, so components may come and go in
    // between without leaving a stale pointer.
    Component* c = receiver(*t, component, operation);
    if (!c || !callOperationOn(*c, operation, argument)) {
        log::warning("ui", "object '" + t->name() + "' takes no call '" + operation + "'");
        return false;
    }
    return true;
}

void invokeAll(const std::vector<UiBinding>& bindings) {
    // A copy: a call may destroy the object that owns the list.
    const std::vector<UiBinding> calls = bindings;
    // A failed call logs its own warning and its result is ignored, so the rest still run.
    for (const UiBinding& b : calls) b.invoke();
}

void FieldCodec<UiBinding>::read(const nlohmann::json& j, UiBinding& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected {\"target\": {\"ref\": ...}, \"operation\": ...}");
        return;
    }
    // Unknown keys are reported one by one, but reading goes on, so a single load can show several
    // mistakes.
    for (const auto& [k, v] : j.items())
        if (k != "target" && k != "component" && k != "operation" && k != "argument") {
            LoadPathScope s(ctx, "." + k);
            ctx.error("unknown key; expected \"target\", \"component\", \"operation\" or \"argument\"");
        }
    auto op = j.find("operation");
    if (op == j.end() || !op->is_string() || op->get<std::string>().empty()) {
        LoadPathScope s(ctx, ".operation");
        ctx.error("expected the name of an operation");
        return;
    }
    // Stored before the target is handled, since the check below reads the operation, component
    // and argument back from `out`.
    out.operation = op->get<std::string>();
    if (auto c = j.find("component"); c != j.end()) {
        LoadPathScope s(ctx, ".component");
        if (c->is_string()) out.component = c->get<std::string>();
        else ctx.error("expected a class name");
    }
    out.argument = std::monostate{};
    if (auto a = j.find("argument"); a != j.end()) {
        LoadPathScope s(ctx, ".argument");
        // The integer test must come before the general number test, which is true for integers
        // too: 3 becomes an int, 3.0 a float. Null counts as no argument.
        if (a->is_boolean()) out.argument = a->get<bool>();
        else if (a->is_number_integer()) out.argument = a->get<int>();
        else if (a->is_number()) out.argument = a->get<float>();
        else if (a->is_string()) out.argument = a->get<std::string>();
        else if (!a->is_null()) ctx.error("expected a bool, number or string");
    }
    auto t = j.find("target");
    if (t == j.end()) {
        ctx.error("missing \"target\"");
        return;
    }
    LoadPathScope s(ctx, ".target");
    // Checked once the target exists: the operation must be there and take the argument.
    ctx.resolveObject(*t, [&out](SceneObject* o) -> std::string {
        out.target = o;
        if (!o) return "a binding needs a target object";
        Component* c = receiver(*o, out.component, out.operation);
        if (!c) {
            return "object '" + o->name() + "' has no " +
                   (out.component.empty() ? std::string() : out.component + " with an ") + "operation '" +
                   out.operation + "'";
        }
        const OpInfo* info = c->classInfo().findOp(out.operation);
        Arg converted;
        // The conversion is only tried out here and its result dropped; the binding keeps the
        // argument as written. An operation that takes none skips the test, whatever argument is
        // given.
        if (info->arg != ArgKind::None && !convertArg(out.argument, info->arg, converted))
            return c->classInfo().name() + "." + out.operation + " takes " + argKindName(info->arg) + ", not " +
                   argKindName(argKind(out.argument));
        return std::string();
    });
}

nlohmann::json FieldCodec<UiBinding>::write(const UiBinding& b) {
    nlohmann::json j = {{"target", nullptr}, {"operation", b.operation}};
    if (!b.component.empty()) j["component"] = b.component;
    std::visit(
        [&j](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An empty argument matches none of these types, so the key is left out, which read()
            // turns back into no argument.
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>)
                j["argument"] = v;
        },
        b.argument);
    return j;
}

}  // namespace platform
