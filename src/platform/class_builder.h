// Registration of a component class: its fields and named operations. Include
// only in the class's source file, next to PLATFORM_REGISTER.
//
//   PLATFORM_REGISTER(Bumper_js) {
//       b.field("bumperForce", &Bumper_js::bumperForce);
//       b.op("index_info", &Bumper_js::index_info);
//       b.op("WaitToInit", &Bumper_js::WaitToInit);   // a Routine: started by name
//   }
#pragma once

#include <string>
#include <type_traits>

#include "platform/behaviour.h"
#include "platform/class_registry.h"
#include "platform/field_codec.h"

namespace platform {

namespace detail {

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<ObjectRef> {
    static constexpr ArgKind kind = ArgKind::Object;
    static ObjectRef get(const Arg& a) { return std::get<ObjectRef>(a); }
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* get(const Arg& a) { return std::get<ObjectRef>(a).get(); }
};
template <>
struct ArgTraits<Vec3> {
    static constexpr ArgKind kind = ArgKind::Vector3;
    static Vec3 get(const Arg& a) { return std::get<Vec3>(a); }
};

template <class R>
Routine toRoutine(R&& r) {
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) return std::move(r);
    else return Routine();
}

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A field read from scene data. Its default is the member's initialiser.
    template <class M, class B>
    ClassBuilder& field(std::string name, M B::*member) {
        info_.addField(makeField(std::move(name), member));
        return *this;
    }

    // A field with a range hint: values outside [min, max] are refused with the field's place.
    template <class M, class B>
    ClassBuilder& field(std::string name, M B::*member, FieldRange range) {
        FieldInfo f = makeField(std::move(name), member);
        f.read = [read = std::move(f.read), member, range](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            read(c, j, ctx);
            checkFieldRange(static_cast<const T&>(c).*member, range, ctx);
        };
        info_.addField(std::move(f));
        return *this;
    }

    // A field with its own reader (a property with a setter).
    ClassBuilder& property(std::string name, std::string typeName,
                           std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = std::move(typeName);
        f.read = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); };
        info_.addField(std::move(f));
        return *this;
    }

    // An operation without argument. Any return value is dropped, except a
    // Routine, which the caller starts.
    template <class R, class B>
    ClassBuilder& op(std::string name, R (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>, "operation of another class");
        OpInfo o;
        o.name = std::move(name);
        o.arg = ArgKind::None;
        o.returnsRoutine = std::is_same_v<R, Routine>;
        o.call = [fn](Component& c, const Arg&) -> Routine {
            if constexpr (std::is_void_v<R>) {
                (static_cast<T&>(c).*fn)();
                return Routine();
            } else {
                return detail::toRoutine((static_cast<T&>(c).*fn)());
            }
        };
        info_.addOp(std::move(o));
        return *this;
    }

    // An operation with one argument (bool, int, float, string, object, vector3).
    template <class R, class B, class A>
    ClassBuilder& op(std::string name, R (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, T>, "operation of another class");
        using Plain = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = std::move(name);
        o.arg = detail::ArgTraits<Plain>::kind;
        o.returnsRoutine = std::is_same_v<R, Routine>;
        o.call = [fn](Component& c, const Arg& a) -> Routine {
            if constexpr (std::is_void_v<R>) {
                (static_cast<T&>(c).*fn)(detail::ArgTraits<Plain>::get(a));
                return Routine();
            } else {
                return detail::toRoutine((static_cast<T&>(c).*fn)(detail::ArgTraits<Plain>::get(a)));
            }
        };
        info_.addOp(std::move(o));
        return *this;
    }

    // Const operations (queries such as index_info()).
    template <class R, class B>
    ClassBuilder& op(std::string name, R (B::*fn)() const) {
        return op(std::move(name), reinterpret_cast<R (B::*)()>(fn));
    }
    template <class R, class B, class A>
    ClassBuilder& op(std::string name, R (B::*fn)(A) const) {
        return op(std::move(name), reinterpret_cast<R (B::*)(A)>(fn));
    }

    ClassInfo& info() { return info_; }

private:
    template <class M, class B>
    static FieldInfo makeField(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "member of another class");
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<M>::typeName();
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, nlohmann::json& j) {
            j = FieldCodec<M>::write(static_cast<const T&>(c).*member);
        };
        return f;
    }

    ClassInfo& info_;
};

template <class T>
const ClassInfo& registerClass(const char* name) {
    auto info = std::make_unique<ClassInfo>();
    info->name_ = name;
    info->isBehaviour_ = std::is_base_of_v<Behaviour, T>;
    info->factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    return ClassRegistry::instance().add(std::move(info));
}

}  // namespace platform
