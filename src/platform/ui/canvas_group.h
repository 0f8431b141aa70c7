// Group settings for an interface subtree: an alpha multiplied into every
// element below, whether its controls take input, and whether its elements
// catch pointer hits at all. Groups nest: a subtree is interactable only when
// every group above it is, up to a group that ignores its parents.
#pragma once

#include "platform/behaviour.h"

namespace platform {

class CanvasGroup : public Component {
    PLATFORM_CLASS(CanvasGroup)
public:
    float alpha = 1.0f;              // 0..1
    bool interactable = true;        // controls below take clicks, presses and selection
    bool blocksRaycasts = true;      // elements below catch pointer hits
    bool ignoreParentGroups = false;

    // Operations for bindings and animation events.
    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // What the groups on `object` and above it allow; disabled groups count
    // as absent.
    static float groupAlpha(const SceneObject& object);
    static bool groupsAllowInteraction(const SceneObject& object);
    static bool groupsBlockRaycasts(const SceneObject& object);
};

}  // namespace platform
