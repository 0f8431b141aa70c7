// How lamp groups and the debug panel reach the game manager: through its
// registered operations and fields, so the lamps need nothing of the manager
// class but the names every behaviour of the table already uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/arg.h"
#include "platform/behaviour.h"
#include "platform/class_builder.h"
#include "platform/object_ref.h"

namespace lamps::manager {

// The game manager's behaviour on `object`: the one that answers
// "checkGlobalAnimationEnded". nullptr when the object carries none.
platform::Behaviour* find(const platform::SceneObject& object);

// Calls one of its operations by name; false when it has none of that name.
bool call(platform::Behaviour* manager, std::string_view operation, const platform::Arg& arg = {});

// Reads one of its registered fields; empty when it has no such field or the
// value is of another kind.
std::optional<bool> readBool(const platform::Behaviour* manager, std::string_view field);
std::optional<int> readInt(const platform::Behaviour* manager, std::string_view field);
// Number of entries of a list field; empty when it has no such list.
std::optional<int> readListSize(const platform::Behaviour* manager, std::string_view field);

// A scene-data field holding a reference to the game manager ({"ref": "id"} or null).
template <class T, class B>
void referenceField(platform::ClassBuilder<T>& b, std::string name, platform::Ref<platform::Behaviour> B::*member) {
    platform::FieldInfo f;
    f.name = std::move(name);
    f.typeName = "reference to Manager_Game";
    f.read = [member](platform::Component& c, const nlohmann::json& j, platform::LoadContext& ctx) {
        auto& target = static_cast<T&>(c).*member;
        ctx.resolveObject(j, [&target](platform::SceneObject* o) {
            if (!o) {
                target = nullptr;
                return std::string();
            }
            platform::Behaviour* found = find(*o);
            if (!found) return "object '" + o->name() + "' has no Manager_Game";
            target = found;
            return std::string();
        });
    };
    f.write = [](const platform::Component&, nlohmann::json& j) { j = nullptr; };
    b.info().addField(std::move(f));
}

}  // namespace lamps::manager
