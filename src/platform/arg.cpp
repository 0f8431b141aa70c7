/*
 * Reads an argument's kind from the variant's active alternative, names it, and converts between
 * kinds where a conversion exists.
 */
#include "platform/arg.h"

namespace platform {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::Vector3: return "vector3";
    }
    return "?";
}

bool convertArg(const Arg& in, ArgKind want, Arg& out) {
    const ArgKind have = argKind(in);
    if (have == want) {
        out = in;
        return true;
    }
    if (want == ArgKind::Float && have == ArgKind::Int) {
        out = static_cast<float>(std::get<int>(in));
        return true;
    }
    if (want == ArgKind::Int && have == ArgKind::Float) {
        // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        out = static_cast<int>(std::get<float>(in));
        return true;
    }
    // out keeps the value the caller had in it.
    return false;
}

}  // namespace platform
