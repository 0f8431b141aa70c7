#include "platform/ui/button.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/scene_object.h"

namespace platform {

PLATFORM_REGISTER(Button) {
    b.field("interactable", &Button::interactable);
    b.field("onClick", &Button::onClick);
    b.field("onPointerDown", &Button::onPointerDownCalls);
    b.field("onPointerUp", &Button::onPointerUpCalls);
    b.op("Click", &Button::Click);
}

bool Button::click() {
    if (!isInteractable()) return false;
    const ObjectRef self(&object());
    EventLog& events = engine().events();
    if (events.wanted()) events.emit("ui_click", {{"button", object().name()}});
    invokeAll(onClick);
    // A listener list that outlives a destroyed button would be unsafe to walk.
    if (!self || listeners_.empty()) return true;
    const auto listeners = listeners_;
    for (const auto& fn : listeners) fn();
    return true;
}

void Button::onPointerDown() {
    if (!isInteractable()) return;
    pressed_ = true;
    invokeAll(onPointerDownCalls);
}

void Button::onPointerUp() {
    // Released even when it stopped being interactable while held, so a held
    // control never sticks.
    if (!pressed_) return;
    pressed_ = false;
    invokeAll(onPointerUpCalls);
}

}  // namespace platform
