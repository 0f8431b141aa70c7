// The interface's input dispatcher: holds the selected control and turns this
// frame's input into control events. Only the first active event system of
// the world (`current`) acts. Once a frame, in its frame update:
//   1. navigation: a direction key going down, or a navigation axis pushed past
//      `axisThreshold` (again after `repeatDelay`, then every `repeatPeriod`
//      while held), moves the selection to the nearest selectable in that
//      direction; without a move, a confirm key presses the selected control;
//   2. pointers: a touch that begins over a control presses it (pointer down)
//      and selects it, one that begins elsewhere clears the selection; when
//      it ends the control gets pointer up, and a click when the touch ended
//      over it too;
//   3. scripted clicks (Input::interfaceClicks, by object name) click the
//      named button: pointer down, pointer up, click.
// Hits are tested against screen rectangles; the topmost element wins (later
// canvases by sorting order, and later in the hierarchy, lie on top), and an
// image or label under a group that does not block raycasts is not hit.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {

class Selectable;

enum class NavigationDirection : uint8_t { Up, Down, Left, Right };

class EventSystem : public Behaviour {
    PLATFORM_CLASS(EventSystem)
public:
    // ---- scene data
    ObjectRef firstSelected;  // selected before the first frame
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::vector<std::string> submitKeys{"return", "enter", "gamepad a"};
    std::vector<std::string> upKeys{"up", "gamepad dpup"};
    std::vector<std::string> downKeys{"down", "gamepad dpdown"};
    std::vector<std::string> leftKeys{"left", "gamepad dpleft"};
    std::vector<std::string> rightKeys{"right", "gamepad dpright"};
    float axisThreshold = 0.5f;
    float repeatDelay = 0.5f;   // seconds an axis is held before the selection moves again
    float repeatPeriod = 0.1f;  // seconds between further moves while held
    bool sendNavigationEvents = true;

    // The event system that acts in `world`, or nullptr.
    static EventSystem* current(const World& world);

    // ---- selection
    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(SceneObject* object);  // nullptr clears it

    // ---- queries
    // The selectable the selection moves to from `from` in `dir`, or nullptr.
    Selectable* findSelectable(const Selectable& from, NavigationDirection dir) const;
    // The topmost element that catches a hit at a screen point, or nullptr.
    SceneObject* raycast(const Vec2& screenPoint) const;
    // Clicks the button on the named active object; false when there is none
    // or it is not interactable.
    bool clickByName(std::string_view name);
    // Moves the selection one step; false when nothing is selected or there is no
    // selectable that way.
    bool navigate(NavigationDirection dir);

    void onStart() override;
    void onUpdate() override;

    // Operation for bindings and animation events.
    void SetSelectedGameObject(ObjectRef object) { setSelectedGameObject(object.get()); }

private:
    bool processNavigation();
    void processPointers();
    void processScriptedClicks();

    ObjectRef selected_;
    std::unordered_map<int, ObjectRef> pressed_;  // finger id -> control it went down on
    int axisDirection_ = -1;                      // NavigationDirection held on the axes, -1 none
    double nextRepeat_ = 0.0;
};

}  // namespace platform
