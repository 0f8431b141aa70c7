// How lamp groups and the debug panel reach the game manager: its typed
// interface, found on the manager's object.
#pragma once

#include <string>
#include <utility>

#include "lamps/reference_field.h"
#include "platform/class_builder.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"
#include "table/game_manager.h"

namespace lamps::manager {

// The game manager on `object`; nullptr when the object carries none.
inline table::GameManager* find(const platform::SceneObject& object) {
    return object.getComponent<table::GameManager>();
}

// A scene-data field holding a reference to the game manager ({"ref": "id"} or null).
template <class T, class B>
void referenceField(platform::ClassBuilder<T>& b, std::string name, platform::Ref<table::GameManager> B::*member) {
    foundReferenceField(b, std::move(name), member, "reference to Manager_Game", "Manager_Game",
                        [](const platform::SceneObject& o) { return find(o); });
}

}  // namespace lamps::manager
