// The single optional argument of a message by name, a delayed call or an
// interface binding.
#pragma once

#include <string>
#include <variant>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {

using Arg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef, Vec3>;

enum class ArgKind : uint8_t { None, Bool, Int, Float, String, Object, Vector3 };

inline ArgKind argKind(const Arg& a) { return static_cast<ArgKind>(a.index()); }

const char* argKindName(ArgKind kind);

// Converts an argument to the kind an operation takes. Numbers convert between
// int and float; nothing else converts. Returns false when it cannot.
bool convertArg(const Arg& in, ArgKind want, Arg& out);

}  // namespace platform
