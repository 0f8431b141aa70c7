// Reading and writing field values as scene data. Specialise FieldCodec<T>
// for a new field type; asset types are handled through AssetStore.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/asset_store.h"
#include "platform/load_context.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"

namespace platform {

template <class T, class Enable = void>
struct FieldCodec;  // read(json, T&, ctx), write(const T&) -> json, typeName()

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static void read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else ctx.error("expected true or false");
    }
    static nlohmann::json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    static std::string typeName() { return "int"; }
    static void read(const nlohmann::json& j, int& out, LoadContext& ctx) {
        if (j.is_number_unsigned()) {
            // Above the int64 range it would read as a negative number.
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX)) ctx.error("integer out of range");
            else out = static_cast<int>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) ctx.error("integer out of range");
            else out = static_cast<int>(v);
        } else {
            ctx.error("expected an integer");
        }
    }
    static nlohmann::json write(const int& v) { return v; }
};

namespace detail {
// A number that fits a float: 1e39 would become infinity without a word.
bool readFloat(const nlohmann::json& j, float& out, LoadContext& ctx, const char* expected = "a number");
}  // namespace detail

template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& j, float& out, LoadContext& ctx) { detail::readFloat(j, out, ctx); }
    static nlohmann::json write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else ctx.error("expected a string");
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

namespace detail {
template <int N, class V>
void readFloats(const nlohmann::json& j, V& out, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != N) {
        ctx.error(std::string("expected ") + what);
        return;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected ") + what);
            return;
        }
    }
    for (int i = 0; i < N; ++i) {
        LoadPathScope scope(ctx, "[" + std::to_string(i) + "]");
        if (!readFloat(j[i], out[i], ctx)) return;
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "vector2"; }
    static void read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
        detail::readFloats<2>(j, out, ctx, "[x, y]");
    }
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "vector3"; }
    static void read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
        detail::readFloats<3>(j, out, ctx, "[x, y, z]");
    }
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

// Colours: [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Vec4> {
    static std::string typeName() { return "colour"; }
    static void read(const nlohmann::json& j, Vec4& out, LoadContext& ctx);
    static nlohmann::json write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

// Rotations: Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "rotation"; }
    static void read(const nlohmann::json& j, Quat& out, LoadContext& ctx) {
        Vec3 e(0.0f);
        detail::readFloats<3>(j, e, ctx, "Euler angles [x, y, z] in degrees");
        out = quatFromEulerDegrees(e);
    }
    static nlohmann::json write(const Quat& q) {
        const Vec3 e = eulerDegreesFromQuat(q);
        return {e.x, e.y, e.z};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list");
            return;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadPathScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<T>::read(j[i], out[i], ctx);
        }
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

// std::vector<bool> packs its bits, so it cannot lend a bool& per element.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string typeName() { return "list of bool"; }
    static void read(const nlohmann::json& j, std::vector<bool>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list");
            return;
        }
        out.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            LoadPathScope scope(ctx, "[" + std::to_string(i) + "]");
            bool v = false;
            FieldCodec<bool>::read(j[i], v, ctx);
            out[i] = v;
        }
    }
    static nlohmann::json write(const std::vector<bool>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (bool e : v) a.push_back(e);
        return a;
    }
};

// Object references: {"ref": "id"} or null.
template <>
struct FieldCodec<ObjectRef> {
    static std::string typeName() { return "object reference"; }
    static void read(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx) {
        ctx.resolveObject(j, [&out](SceneObject* o) {
            out = o;
            return std::string();
        });
    }
    static nlohmann::json write(const ObjectRef&) { return nullptr; }
};

// Component references: {"ref": "id"} names the object; its first component of
// type T is taken.
namespace detail {
// The class name without namespaces, from the type itself: asking the registry
// here would recurse when a class refers to itself or to a class that refers back.
std::string shortTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() { return "reference to " + detail::shortTypeName(typeid(T)); }
    static void read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        ctx.resolveObject(j, [&out](SceneObject* o) {
            if (!o) {
                out = nullptr;
                return std::string();
            }
            T* c = o->getComponent<T>();
            if (!c) return "object '" + o->name() + "' has no " + T::staticClass().name();
            out = c;
            return std::string();
        });
    }
    static nlohmann::json write(const Ref<T>&) { return nullptr; }
};

namespace detail {
// A non-empty string: an empty path would name the assets folder itself.
bool isAssetPath(const nlohmann::json& j, LoadContext& ctx, const char* expected = "an asset path");
}  // namespace detail

// Assets: a path relative to the assets folder, or null.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string typeName() { return "asset path"; }
    static void read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!detail::isAssetPath(j, ctx)) return;
        std::string err;
        out = ctx.assets().template get<std::remove_const_t<T>>(j.get<std::string>(), err);
        if (!out) ctx.error("cannot load '" + j.get<std::string>() + "': " + err);
    }
    static nlohmann::json write(const std::shared_ptr<T>&) { return nullptr; }
};

// Enumerations with names: specialise EnumNames<E>::list() returning
// std::vector<std::pair<const char*, E>>; scene data uses the names.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() {
        std::string s = "one of";
        for (const auto& [n, v] : EnumNames<E>::list()) s += std::string(" \"") + n + "\"";
        return s;
    }
    static void read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        if (j.is_string())
            for (const auto& [n, v] : EnumNames<E>::list())
                if (j.get<std::string>() == n) {
                    out = v;
                    return;
                }
        ctx.error("expected " + typeName());
    }
    static nlohmann::json write(const E& e) {
        for (const auto& [n, v] : EnumNames<E>::list())
            if (v == e) return n;
        return nullptr;
    }
};

// ---------------------------------------------------------------- range hints
// A field's sane values, given beside its registration:
//   b.field("radius", &SphereCollider::radius_, {0.0001, 10000});
// Numbers must lie in [min, max]; for vectors and lists each element must.
// A value outside is refused with the field's place, so data that would load
// but make no sense (a zero radius, a step of 1e-7 s) never reaches the game.
struct FieldRange {
    double min;
    double max;
};

// The types a range hint applies to: numbers, vectors and lists of them.
template <class T>
constexpr bool kHasRange = std::is_arithmetic_v<T> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                           std::is_same_v<T, Vec4>;
template <class T>
constexpr bool kHasRange<std::vector<T>> = kHasRange<T>;

namespace detail {
// "out of range: 0 (expected 0.0001 to 10000)".
void reportOutOfRange(double v, const FieldRange& range, LoadContext& ctx);
}  // namespace detail

template <class T>
void checkFieldRange(const T& v, const FieldRange& range, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<T>) {
        // Compared in the field's own type, so a float field takes its bounds as written (0.0001f).
        if (v < static_cast<T>(range.min) || v > static_cast<T>(range.max))
            detail::reportOutOfRange(static_cast<double>(v), range, ctx);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        for (int i = 0; i < T::length(); ++i) {
            LoadPathScope scope(ctx, "[" + std::to_string(i) + "]");
            checkFieldRange(v[i], range, ctx);
        }
    } else {
        static_assert(kHasRange<T>, "range hints are for numbers, vectors and lists of them");
    }
}

template <class T>
void checkFieldRange(const std::vector<T>& v, const FieldRange& range, LoadContext& ctx) {
    for (size_t i = 0; i < v.size(); ++i) {
        LoadPathScope scope(ctx, "[" + std::to_string(i) + "]");
        checkFieldRange(v[i], range, ctx);
    }
}

}  // namespace platform
