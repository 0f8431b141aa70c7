// A scene-data field that references a component the registry cannot look up
// by class, found on the named object by a function of its own.
#pragma once

#include <string>
#include <utility>

#include "platform/class_builder.h"
#include "platform/object_ref.h"

namespace lamps {

// Reads {"ref": "id"} or null into `member` with `find(object)`; a referenced
// object where `find` gives nullptr is a load error "object '<name>' has no
// <missing>". Written back as null.
template <class T, class C, class B, class Find>
void foundReferenceField(platform::ClassBuilder<T>& b, std::string name, platform::Ref<C> B::*member,
                         std::string typeName, std::string missing, Find find) {
    platform::FieldInfo f;
    f.name = std::move(name);
    f.typeName = std::move(typeName);
    f.read = [member, missing = std::move(missing), find](platform::Component& c, const nlohmann::json& j,
                                                          platform::LoadContext& ctx) {
        auto& target = static_cast<T&>(c).*member;
        ctx.resolveObject(j, [&target, missing, find](platform::SceneObject* o) {
            if (!o) {
                target = nullptr;
                return std::string();
            }
            C* found = find(*o);
            if (!found) return "object '" + o->name() + "' has no " + missing;
            target = found;
            return std::string();
        });
    };
    f.write = [](const platform::Component&, nlohmann::json& j) { j = nullptr; };
    b.info().addField(std::move(f));
}

}  // namespace lamps
