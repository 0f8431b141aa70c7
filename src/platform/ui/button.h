// A push button: calls its bindings when clicked, pressed with the confirm key
// while selected, or clicked by name from scripted input. Pointer down and up
// have bindings of their own (held on-screen controls such as flippers).
// Nothing happens while it is not interactable (see Selectable).
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace platform {

class Button : public Selectable {
    PLATFORM_CLASS(Button)
public:
    std::vector<UiBinding> onClick;
    std::vector<UiBinding> onPointerDownCalls;  // scene data "onPointerDown"
    std::vector<UiBinding> onPointerUpCalls;    // scene data "onPointerUp"

    // Calls made from code after the bindings.
    void addClickListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }

    // Clicks the button as the player would; false when it is not interactable.
    bool click();
    bool pressed() const { return pressed_; }  // a pointer is down on it

    void onSubmit() override { click(); }
    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerClick() override { click(); }
    void onDisable() override { pressed_ = false; }

    // Operation for bindings and animation events.
    void Click() { click(); }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace platform
