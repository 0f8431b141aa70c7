/*
 * Answers whether a control may be used and whether it is selected, worked out afresh on each call
 * from its object, its groups and the world's event system; without an event system nothing is
 * selected.
 */
#include "platform/ui/selectable.h"

#include "platform/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/world.h"

namespace platform {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && !object().isPendingDestroy() &&
           CanvasGroup::groupsAllowInteraction(object());
}

bool Selectable::isSelected() const {
    const EventSystem* es = EventSystem::current(world());
    return es && es->currentSelectedGameObject() == &object();
}

}  // namespace platform
