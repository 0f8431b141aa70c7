// A call bound to an interface event in scene data: an operation by name on a
// target object, with an optional argument, made through the class registry.
//
//   {"target": {"ref": "manager"}, "operation": "F_Pause_Game"}
//   {"target": {"ref": "menu"}, "component": "MenuManager", "operation": "onClick", "argument": "musicbutton"}
//
// Without "component" the first component of the target that has the
// operation takes the call. The load fails when the target has no such
// operation or the argument does not fit it.
#pragma once

#include <string>
#include <vector>

#include "platform/arg.h"
#include "platform/field_codec.h"
#include "platform/object_ref.h"

namespace platform {

struct UiBinding {
    ObjectRef target;
    std::string component;  // class name; empty: the first component with the operation
    std::string operation;
    Arg argument;

    // Makes the call; false (with a warning in the log) when the target is
    // gone or has no such operation.
    bool invoke() const;
};

// Calls every binding in order; a binding whose call destroys the caller's
// object does not stop the others.
void invokeAll(const std::vector<UiBinding>& bindings);

template <>
struct FieldCodec<UiBinding> {
    static std::string typeName() { return "interface binding"; }
    static void read(const nlohmann::json& j, UiBinding& out, LoadContext& ctx);
    static nlohmann::json write(const UiBinding& b);
};

}  // namespace platform
