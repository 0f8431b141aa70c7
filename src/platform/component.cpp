/*
 * Reaches the world and engine through the owning object and keeps the enabled flag.
 */
#include "platform/component.h"

#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {

World& Component::world() const { return object_->world(); }

Engine& Component::engine() const { return object_->world().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is no world to tell, so only the flag changes.
    if (object_) object_->world().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->isPendingDestroy();
}

}  // namespace platform
