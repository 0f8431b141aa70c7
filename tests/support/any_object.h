// Finds an object by name among all of a world's objects, inactive ones too,
// which World::find skips; a test failure when there is none.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/scene_object.h"
#include "platform/world.h"

namespace test_support {

inline platform::SceneObject* anyObjectNamed(const platform::World& world, std::string_view name) {
    for (platform::SceneObject* o : world.objects())
        if (o->name() == name) return o;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

}  // namespace test_support
