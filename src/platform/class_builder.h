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
#include <variant>

#include "platform/behaviour.h"
#include "platform/class_registry.h"
#include "platform/field_codec.h"

namespace platform {

namespace detail {

// The kind of argument type A: its index among Arg's types.
template <class A, size_t I = 0>
constexpr ArgKind argKindOf() {
    if constexpr (I == std::variant_size_v<Arg>)
        static_assert(sizeof(A) == 0, "an operation takes bool, int, float, string, object or vector3");
    else if constexpr (std::is_same_v<A, std::variant_alternative_t<I, Arg>>)
        return static_cast<ArgKind>(I);
    else
        return argKindOf<A, I + 1>();
}

template <class A>
struct ArgTraits {
    static constexpr ArgKind kind = argKindOf<A>();
    static const A& get(const Arg& a) { return std::get<A>(a); }
};
// An object argument may also be taken as a plain pointer (null when gone).
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* get(const Arg& a) { return std::get<ObjectRef>(a).get(); }
};

// Which frame hooks T overrides: `&T::onUpdate` names Behaviour's own hook
// unless T, or a class between them, declares one. Decided by the types, so
// calling the base version from an override changes nothing.
template <class T>
constexpr uint8_t frameHooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Hook = void (Behaviour::*)();
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&T::onFixedUpdate), Hook>) hooks |= kFixedUpdateHook;
        if (!std::is_same_v<decltype(&T::onUpdate), Hook>) hooks |= kUpdateHook;
        if (!std::is_same_v<decltype(&T::onLateUpdate), Hook>) hooks |= kLateUpdateHook;
        return hooks;
    }
}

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

    // An operation without argument or with one (bool, int, float, string,
    // object, vector3), const or not. Any return value is dropped, except a
    // Routine, which the caller starts.
    template <class R, class B>
    ClassBuilder& op(std::string name, R (B::*fn)()) {
        return addOp<R, B>(std::move(name), [fn](T& t) { return (t.*fn)(); });
    }
    template <class R, class B>
    ClassBuilder& op(std::string name, R (B::*fn)() const) {
        return addOp<R, B>(std::move(name), [fn](const T& t) { return (t.*fn)(); });
    }
    template <class R, class B, class A>
    ClassBuilder& op(std::string name, R (B::*fn)(A)) {
        return addOp<R, B, A>(std::move(name), [fn](T& t, auto&& a) { return (t.*fn)(a); });
    }
    template <class R, class B, class A>
    ClassBuilder& op(std::string name, R (B::*fn)(A) const) {
        return addOp<R, B, A>(std::move(name), [fn](const T& t, auto&& a) { return (t.*fn)(a); });
    }

    ClassInfo& info() { return info_; }

private:
    // `call(T&)` or `call(T&, argument)` runs the member function; every
    // signature gets its own wrapper, so no member pointer is ever cast.
    template <class R, class B, class... A, class Call>
    ClassBuilder& addOp(std::string name, Call call) {
        static_assert(std::is_base_of_v<B, T>, "operation of another class");
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        OpInfo o;
        o.name = std::move(name);
        o.returnsRoutine = std::is_same_v<R, Routine>;
        if constexpr (sizeof...(A) == 1) o.arg = detail::ArgTraits<std::remove_cvref_t<A>...>::kind;
        o.call = [call](Component& c, [[maybe_unused]] const Arg& a) -> Routine {
            T& t = static_cast<T&>(c);
            auto run = [&] {
                if constexpr (sizeof...(A) == 0) return call(t);
                else return call(t, detail::ArgTraits<std::remove_cvref_t<A>...>::get(a));
            };
            if constexpr (std::is_void_v<R>) {
                run();
                return Routine();
            } else {
                return detail::toRoutine(run());
            }
        };
        info_.addOp(std::move(o));
        return *this;
    }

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
    info->frameHooks_ = detail::frameHooksOf<T>();
    info->type_ = &typeid(T);
    info->factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    return ClassRegistry::instance().add(std::move(info));
}

}  // namespace platform
