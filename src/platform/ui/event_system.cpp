/*
 * Turns a frame's keys, axes, touches and scripted clicks into calls on Selectable controls.
 * onUpdate drives it in a fixed order: navigation or submit, then pointers, then scripted clicks.
 * Navigation and touches share one selection, selected_, and both work from screen rectangles:
 * findSelectable to choose a neighbour, raycast to find what a touch hit. Control callbacks can
 * run bindings that destroy objects, this one included, so objects are held across them as
 * ObjectRef and tested again before further use.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/class_builder.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

PLATFORM_REGISTER(EventSystem) {
    b.field("firstSelected", &EventSystem::firstSelected);
    b.field("horizontalAxis", &EventSystem::horizontalAxis);
    b.field("verticalAxis", &EventSystem::verticalAxis);
    b.field("submitKeys", &EventSystem::submitKeys);
    b.field("upKeys", &EventSystem::upKeys);
    b.field("downKeys", &EventSystem::downKeys);
    b.field("leftKeys", &EventSystem::leftKeys);
    b.field("rightKeys", &EventSystem::rightKeys);
    b.field("axisThreshold", &EventSystem::axisThreshold);
    b.field("repeatDelay", &EventSystem::repeatDelay);
    b.field("repeatPeriod", &EventSystem::repeatPeriod);
    b.field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    b.op("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
}

namespace {

Vec2 directionVector(NavigationDirection d) {
    switch (d) {
        case NavigationDirection::Up: return {0.0f, 1.0f};
        case NavigationDirection::Down: return {0.0f, -1.0f};
        case NavigationDirection::Left: return {-1.0f, 0.0f};
        case NavigationDirection::Right: return {1.0f, 0.0f};
    }
    // Reached only for a value outside the enum; the zero vector makes every candidate fail the
    // `along` test in findSelectable, so nothing is selected.
    return {0.0f, 0.0f};
}

bool anyDown(const Input& in, const std::vector<std::string>& keys) {
    for (const std::string& k : keys)
        if (in.getKeyDown(k)) return true;
    return false;
}

// A Selectable catches hits without any image or text, and also while it is not interactable, so
// it still covers what lies behind it.
bool catchesHits(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
        if (auto* txt = dynamic_cast<const Text*>(c.get()); txt && txt->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

// The control that handles a hit on `o`: the nearest selectable at or above it.
Selectable* handlerOf(SceneObject* o) {
    for (; o; o = o->parent())
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current(const World& world) {
    for (EventSystem* es : world.findComponents<EventSystem>())
        if (es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::setSelectedGameObject(SceneObject* object) { selected_ = object; }

// Keeps a selection that was already made before the first frame.
void EventSystem::onStart() {
    if (firstSelected && !selected_) selected_ = firstSelected;
}

Selectable* EventSystem::findSelectable(const Selectable& from, NavigationDirection d) const {
    const Vec2 dir = directionVector(d);
    const Rect r = screenRectOf(from.object());
    // From the middle of the edge facing the direction, so that a wide control
    // does not see its neighbours behind it.
    const Vec2 start = r.center() + r.size * 0.5f * dir;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    // Controls laid out off the screen (the other views of a sliding panel) are
    // not there for the player, so navigation never lands on them.
    const Input& in = input();
    const Rect screen{Vec2(0.0f), Vec2(static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight()))};
    for (Selectable* s : world().findComponents<Selectable>()) {
        if (s == &from || !s->isInteractable()) continue;
        const Rect sr = screenRectOf(s->object());
        // Merely touching a screen edge counts as outside: a control whose right edge is exactly
        // at x = 0 is skipped.
        if (sr.max().x <= screen.min.x || sr.min.x >= screen.max().x || sr.max().y <= screen.min.y ||
            sr.min.y >= screen.max().y)
            continue;
        const Vec2 v = sr.center() - start;
        const float along = glm::dot(dir, v);
        // Drops controls beside or behind the start point, and a zero-length v, which would divide
        // zero by zero below.
        if (along <= 0.0f) continue;
        // Favours controls straight ahead and near: along / distance squared.
        const float score = along / glm::dot(v, v);
        // Going Right, a control centred 100 pixels straight ahead scores 100 / 10000 = 0.01,
        // while one at (100, 100) scores 100 / 20000 = 0.005 and loses. On equal scores the first
        // one found stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

SceneObject* EventSystem::raycast(const Vec2& p) const {
    const std::vector<Canvas*> canvases = rootCanvases(world());
    SceneObject* hit = nullptr;
    auto test = [&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isPendingDestroy() || !catchesHits(o)) return;
        if (!CanvasGroup::groupsBlockRaycasts(o)) return;
        if (screenRectOf(o).contains(p)) hit = &o;  // drawn later, so on top
    };
    for (Canvas* c : canvases) {
        // The canvas's own object is tested first, so any descendant that is hit replaces it.
        test(c->object());
        c->object().forEachDescendant(test, false);
    }
    return hit;
}

// Needs a Selectable on the selected object itself, whereas submit also accepts one on an
// ancestor.
bool EventSystem::navigate(NavigationDirection d) {
    SceneObject* sel = selected_.get();
    if (!sel || !sel->activeInHierarchy()) return false;
    Selectable* from = sel->getComponent<Selectable>();
    if (!from) return false;
    Selectable* to = findSelectable(*from, d);
    if (!to) return false;
    selected_ = &to->object();
    return true;
}

bool EventSystem::processNavigation() {
    const Input& in = input();
    int keyDir = -1;
    // One direction per frame: with several keys down, the order is up, down, left, right.
    if (anyDown(in, upKeys)) keyDir = static_cast<int>(NavigationDirection::Up);
    else if (anyDown(in, downKeys)) keyDir = static_cast<int>(NavigationDirection::Down);
    else if (anyDown(in, leftKeys)) keyDir = static_cast<int>(NavigationDirection::Left);
    else if (anyDown(in, rightKeys)) keyDir = static_cast<int>(NavigationDirection::Right);

    // The axes move once when pushed, then repeat while held.
    const float h = horizontalAxis.empty() ? 0.0f : in.getAxisRaw(horizontalAxis);
    const float v = verticalAxis.empty() ? 0.0f : in.getAxisRaw(verticalAxis);
    int axisDir = -1;
    // The larger deflection decides and a tie goes to the horizontal axis: h = 0.7, v = 0.7 moves
    // right.
    if (std::max(std::fabs(h), std::fabs(v)) > axisThreshold) {
        if (std::fabs(h) >= std::fabs(v))
            axisDir = static_cast<int>(h > 0 ? NavigationDirection::Right : NavigationDirection::Left);
        else
            axisDir = static_cast<int>(v > 0 ? NavigationDirection::Up : NavigationDirection::Down);
    }
    // Unscaled time keeps the repeats running while timeScale is 0.
    const double now = time().unscaledTime;
    int moveDir = keyDir;
    if (axisDir < 0) {
        // Forgetting the direction lets the next push move at once instead of waiting for a
        // repeat.
        axisDirection_ = -1;
    } else if (axisDir != axisDirection_) {
        axisDirection_ = axisDir;
        nextRepeat_ = now + repeatDelay;
        if (moveDir < 0) moveDir = axisDir;
    } else if (now + 1e-9 >= nextRepeat_) {
        // With the default delays, a push at 10.0 s moves then, at 10.5 and at 10.6. After a
        // stall, with the next repeat due at 10.7 and the clock at 12.0, max() gives 12.0 instead
        // of 10.8, so the missed repeats don't all follow.
        nextRepeat_ = std::max(nextRepeat_ + repeatPeriod, now);
        if (moveDir < 0) moveDir = axisDir;
    }
    // A key that also drives an axis moves once, and its repeats start from now.
    if (keyDir >= 0 && keyDir == axisDir) nextRepeat_ = now + repeatDelay;
    if (moveDir < 0) return false;
    // The result is dropped on purpose: a direction press with nowhere to go still counts as a
    // move, so submit is skipped that frame.
    navigate(static_cast<NavigationDirection>(moveDir));
    return true;
}

void EventSystem::processPointers() {
    const Input& in = input();
    std::unordered_map<int, bool> seen;
    for (const Touch& t : in.touches()) {
        seen[t.fingerId] = true;
        if (t.phase == TouchPhase::Began) {
            SceneObject* hit = raycast(t.position);
            Selectable* s = handlerOf(hit);
            if (s && s->isInteractable()) {
                selected_ = &s->object();
                pressed_[t.fingerId] = &s->object();
                s->onPointerDown();
            } else {
                // Also taken when the touch lands on a control that is not interactable.
                selected_.reset();
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = pressed_.find(t.fingerId);
            // A touch that began off any control has no entry, so sliding onto one and lifting
            // does nothing.
            if (it == pressed_.end()) continue;
            const ObjectRef down = it->second;
            // Removed before any callback runs, so each press is released once.
            pressed_.erase(it);
            if (!down) continue;
            Selectable* s = handlerOf(down.get());
            if (!s) continue;
            s->onPointerUp();
            // `down` is tested again because onPointerUp may have destroyed the control. Handlers
            // are compared, not hit objects, so lifting over a button's label still clicks the
            // button.
            if (t.phase == TouchPhase::Ended && down && handlerOf(raycast(t.position)) == s) s->onPointerClick();
        }
    }
    // A touch that vanished without ending still releases its control.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        const ObjectRef down = it->second;
        it = pressed_.erase(it);
        if (Selectable* s = handlerOf(down.get())) s->onPointerUp();
    }
}

bool EventSystem::clickByName(std::string_view name) {
    Button* button = nullptr;
    for (SceneObject* o : world().objects()) {
        if (o->name() != name || !o->activeInHierarchy() || o->isPendingDestroy()) continue;
        // An object with the right name but no Button doesn't end the search.
        if ((button = o->getComponent<Button>())) break;
    }
    if (!button) {
        log::warning("ui", "scripted click: no active button named '" + std::string(name) + "'");
        return false;
    }
    // Only the first match counts; a later button of the same name is not tried.
    if (!button->isInteractable()) {
        log::info("ui", "scripted click: button '" + std::string(name) + "' is not interactable");
        return false;
    }
    const ObjectRef self(&button->object());
    button->onPointerDown();
    if (self) button->onPointerUp();
    // click() checks interactability again, so a pointer binding that turns the button off makes
    // this return false.
    return self && button->click();
}

void EventSystem::processScriptedClicks() {
    // Works on a copy, so the list stays fixed while click bindings run.
    const std::vector<std::string> names = input().interfaceClicks();
    for (const std::string& n : names) clickByName(n);
}

void EventSystem::onUpdate() {
    if (current(world()) != this) return;
    const ObjectRef self(&object());
    bool moved = false;
    if (sendNavigationEvents) moved = processNavigation();
    if (sendNavigationEvents && !moved && anyDown(input(), submitKeys)) {
        // handlerOf ignores whether objects are active, hence the separate check.
        if (Selectable* s = handlerOf(selected_.get()); s && s->isInteractable() && s->object().activeInHierarchy())
            s->onSubmit();
    }
    // onSubmit may have destroyed this object, after which its members must not be touched.
    if (!self) return;
    processPointers();
    if (!self) return;
    processScriptedClicks();
}

}  // namespace platform
