#include "table/global_object.h"

#include "platform/class_builder.h"
#include "platform/world.h"

namespace table {

// Instance is class-wide, not scene data, so it is no registered field.
PLATFORM_REGISTER(GlobalObject) {}

void GlobalObject::onCreate() {
    if (!Instance) {
        world().dontDestroyOnLoad(&object());
        Instance = this;
    } else if (Instance.get() != this) {
        world().destroy(&object());
    }
}

}  // namespace table
