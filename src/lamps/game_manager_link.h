// How lamp groups and the debug panel reach the game manager: through its
// registered operations and fields, so the lamps need nothing of the manager
// class but the names every behaviour of the table already uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lamps/reference_field.h"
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
    foundReferenceField(b, std::move(name), member, "reference to Manager_Game", "Manager_Game",
                        [](const platform::SceneObject& o) { return find(o); });
}

}  // namespace lamps::manager
