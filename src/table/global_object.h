// The one object that survives scene changes. A scene loaded later that brings
// its own copy loses that copy; the first one stays.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace table {

class GlobalObject : public platform::Behaviour {
    PLATFORM_CLASS(GlobalObject)
public:
    // The live one; reads empty at program start and once it is gone.
    static inline platform::Ref<GlobalObject> Instance;

    void onCreate() override;
};

}  // namespace table
