/*
 * Combines the canvas groups on an object and its ancestors into one answer. The three static
 * queries share walkGroups, which climbs the parents and hands enabled groups to a callback until
 * it is told to stop. Nothing is stored, so a changed field counts at the next query.
 */
#include "platform/ui/canvas_group.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace platform {

PLATFORM_REGISTER(CanvasGroup) {
    b.field("alpha", &CanvasGroup::alpha);
    b.field("interactable", &CanvasGroup::interactable);
    b.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    b.op("SetAlpha", &CanvasGroup::SetAlpha);
    b.op("SetInteractable", &CanvasGroup::SetInteractable);
    b.op("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

namespace {

// Calls fn on every enabled group from `object` upwards until one ignores its
// parents or fn returns false.
template <class Fn>
void walkGroups(const SceneObject& object, Fn fn) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // Only noted here, so the other groups on the same object still count before the climb
            // ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::groupAlpha(const SceneObject& object) {
    float a = 1.0f;
    walkGroups(object, [&](const CanvasGroup& g) {
        // Clamped per group: 0.5 under 0.5 gives 0.25, and an alpha of 3 counts as 1.
        a *= clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::groupsAllowInteraction(const SceneObject& object) {
    bool ok = true;
    // An assignment, not a comparison: the first false ends the walk and stays in ok.
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::groupsBlockRaycasts(const SceneObject& object) {
    bool ok = true;
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace platform
