// Base of interface controls that can be selected and navigated to with keys
// or a controller (buttons today).
#pragma once

#include "platform/behaviour.h"

namespace platform {

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, enabled, active, and allowed by every group above it.
    bool isInteractable() const;
    // The current event system has this control selected.
    bool isSelected() const;

    // Called by the event system.
    virtual void onSubmit() {}       // confirm key or button while selected
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {} // released over the control it went down on
};

}  // namespace platform
