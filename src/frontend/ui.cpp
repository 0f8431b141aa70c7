/*
 * Moves a canvas group's alpha over several frames with two routines, and offers instant calls
 * that set the end state at once. The fade starters each stop the opposite routine first, because
 * both routines count their progress in the same t. Code that writes to the group calls takeGroup
 * beforehand, so a group missed earlier is looked up again.
 */
#include "frontend/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace frontend {

namespace {

// Alpha in ten-thousandths, ties to even, so a fade ends on a clean 0 or 1.
long tenThousandths(float alpha) { return std::lrint(static_cast<double>(alpha) * 10000.0); }

}  // namespace

// A group set already is kept; an empty reference is looked up on this object at each call.
void UI::takeGroup() {
    if (!group) group = object().getComponent<platform::CanvasGroup>();
}

// A panel faded in by another behaviour's start must find its group already.
void UI::onCreate() { takeGroup(); }
void UI::onStart() { takeGroup(); }

void UI::F_Fade_In() {
    // Active before the routine starts, since deactivating the object is what ends its routines.
    object().setActive(true);
    stopRoutine(co);
    co1 = startRoutine(F_FadeIn(), "F_FadeIn");
}

void UI::F_Fade_Out() {
    stopRoutine(co1);
    co = startRoutine(F_FadeOut(), "F_FadeOut");
}

platform::Routine UI::F_FadeIn() {
    takeGroup();
    t = 0.0f;
    while (group) {
        if (tenThousandths(group->alpha) >= 10000) {
            group->alpha = 1.0f;
            group->blocksRaycasts = true;
            co_return;
        }
        // Each frame closes a share t of the gap left. With speed 2 and frames of 0.02 s, t is
        // 0.01, then 0.02, and alpha goes from 0 to 0.01 to 0.0298. At t = 1 the whole gap closes.
        t += time().deltaTime / speed;
        group->alpha = group->alpha + (1.0f - group->alpha) * std::clamp(t, 0.0f, 1.0f);
        co_await platform::NextFrame{};
    }
}

platform::Routine UI::F_FadeOut() {
    takeGroup();
    t = 0.0f;
    if (group) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    while (group) {
        if (tenThousandths(group->alpha) <= 0) {
            group->alpha = 0.0f;
            object().setActive(false);  // ends this routine too
            co_return;
        }
        // The share is 2t here, so alpha is used up at t = 0.5, about 1 s with speed 2. A long
        // frame can push alpha below 0, which the test above catches and sets to 0.
        t += time().deltaTime / speed;
        group->alpha = group->alpha + (0.0f - group->alpha) * 2.0f * t;
        co_await platform::NextFrame{};
    }
}

void UI::F_Activate() {
    takeGroup();
    if (group) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
    object().setActive(true);
}

void UI::F_Deactivate() {
    takeGroup();
    if (group) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    object().setActive(false);
}

void UI::Activate_Obj() { object().setActive(true); }
void UI::Deactivate_Obj() { object().setActive(false); }

bool UI::F_Interactable() const { return group && group->interactable; }

// The fade-in and F_Activate leave interactable alone, so this call is what turns it back on after
// a fade-out.
void UI::F_EnableInteractable() {
    takeGroup();
    if (group) group->interactable = true;
}

void UI::F_DisableInteractable() {
    takeGroup();
    if (group) group->interactable = false;
}

PLATFORM_REGISTER(UI) {
    b.field("group", &UI::group);
    b.field("speed", &UI::speed);
    b.field("t", &UI::t);
    b.op("F_Fade_In", &UI::F_Fade_In);
    b.op("F_Fade_Out", &UI::F_Fade_Out);
    b.op("F_FadeIn", &UI::F_FadeIn);
    b.op("F_FadeOut", &UI::F_FadeOut);
    b.op("F_Activate", &UI::F_Activate);
    b.op("F_Deactivate", &UI::F_Deactivate);
    b.op("Activate_Obj", &UI::Activate_Obj);
    b.op("Deactivate_Obj", &UI::Deactivate_Obj);
    b.op("F_Interactable", &UI::F_Interactable);
    b.op("F_EnableInteractable", &UI::F_EnableInteractable);
    b.op("F_DisableInteractable", &UI::F_DisableInteractable);
}

}  // namespace frontend
