/*
 * Lamps keep their state in On and their appearance in litLook_, and the switching operations
 * change both. The two look methods write light, glow object and emission together, while the
 * blink halves call them without touching On, so the real state survives a dark half. onStart
 * resolves the renderer and light before it applies the first look. The switch-off companion
 * counts up to its Timer and then darkens its lamp through the same operation as everyone else.
 */
#include "lamps/lamp.h"

#include "lamps/lamp_look.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene_object.h"

namespace lamps {

// ---- looks

namespace {

// Written to the renderer's own material copy, so lamps that share a
// material in the scene data never change each other.
void setEmission(platform::Renderer* renderer, const platform::Color& colour) {
    // A lamp without a renderer skips only the colour; its light and glow object still switch.
    if (renderer) renderer->material()->setColor(platform::Material::kEmissionColor, colour);
}

}  // namespace

void LampBehaviour::showLitLook() {
    // Both references are tested, so a lightComp given without obj_Light is never switched.
    if (obj_Light && lightComp) lightComp->setEnabled(true);
    if (platform::SceneObject* glow = glowObject()) glow->setActive(true);
    setEmission(rend.get(), Emission_On);
    litLook_ = true;
}

// On is left alone here, which lets the blink clock darken a lamp that still counts as lit.
void LampBehaviour::showUnlitLook() {
    if (obj_Light && lightComp) lightComp->setEnabled(false);
    if (platform::SceneObject* glow = glowObject()) glow->setActive(false);
    setEmission(rend.get(), Emission_Off_);
    litLook_ = false;
}

// ---- operations

void LampBehaviour::F_ChangeSprite_On() {
    // The lit look is applied at once, so a lamp caught in a dark blink half does not wait for the
    // clock.
    On = true;
    showLitLook();
}

void LampBehaviour::F_ChangeSprite_Off() {
    // With On false both blink halves skip this lamp, so the running clock cannot relight it.
    On = false;
    showUnlitLook();
}

void LampBehaviour::F_ChangeSprite_On_Blink() {
    if (On && b_Blinking) showLitLook();
}

void LampBehaviour::F_ChangeSprite_Off_Blink() {
    // On stays true through the dark half, so F_On_or_Off goes on reporting a lit lamp.
    if (On && b_Blinking) showUnlitLook();
}

void LampBehaviour::Led_On_With_Timer(float) {
    if (LedSwitchOff* timer = ledSwitchOff.get()) timer->Timer_Led();
    F_ChangeSprite_On();
}

void LampBehaviour::Led_Mission_Complete(const std::string& switch_) {
    // The match is exact: "on" in lower case takes the other branch and darkens the lamp.
    if (switch_ == "On") {
        F_ChangeSprite_On();
        b_Led_Mission = true;
    } else {
        F_ChangeSprite_Off();
        b_Led_Mission = false;
    }
}

// ---- life cycle

void LampBehaviour::onCreate() {
    // The blink clock finds its lamps by this tag before its first frame.
    if (b_Blinking) object().setTag("Blink");
}

void LampBehaviour::onStart() {
    if (platform::SceneObject* glow = glowObject()) glow->setActive(false);
    // This replaces whatever the field held, so it ends up empty when the object has no companion.
    ledSwitchOff = object().getComponent<LedSwitchOff>();
    // A renderer already set is kept, so the look can be shown on another object.
    if (!rend) rend = object().getComponent<platform::Renderer>();
    if (platform::SceneObject* light = obj_Light.get()) lightComp = light->getComponent<platform::Light>();
    // The starting state is pushed to every output here, after the references above are filled,
    // because the look methods write through them.
    if (On) showLitLook();
    else showUnlitLook();
}

// The collider's own object is passed on, not that of its rigid body, so the tag tests below need
// the tag on the object that holds the collider.
void LampBehaviour::onTriggerEnter(platform::Collider& other) { onBodyEnter(other.object()); }
void LampBehaviour::onTriggerExit(platform::Collider& other) { onBodyExit(other.object()); }

void ChangeSpriteRenderer::onBodyEnter(platform::SceneObject& body) {
    if (body.compareTag("Ball")) F_ChangeSprite_On();
}

void ChangeSpriteRenderer::onBodyExit(platform::SceneObject& body) {
    // Leaving clears On but not b_Led_Mission, so a dark lamp can still carry its mission mark.
    if (body.compareTag("Ball")) F_ChangeSprite_Off();
}

void Blink_on_collider::onBodyEnter(platform::SceneObject&) { F_ChangeSprite_On(); }

// ---- registration

namespace {

// The builder is typed by the concrete class, so a template repeats the shared registration for
// each lamp class.
template <class T>
void describeLamp(platform::ClassBuilder<T>& b) {
    b.field("On", &T::On);
    b.field("b_Blinking", &T::b_Blinking);
    look::rendererField(b, "rend", &T::rend);
    b.field("Emission_Off_", &T::Emission_Off_);
    b.field("Emission_On", &T::Emission_On);
    b.field("obj_Light", &T::obj_Light);
    b.field("lightComp", &T::lightComp);
    b.field("b_Led_Mission", &T::b_Led_Mission);
    b.field("b_Led_Part_InProgress", &T::b_Led_Part_InProgress);
    b.field("ledSwitchOff", &T::ledSwitchOff);

    b.op("F_ChangeSprite_On", &T::F_ChangeSprite_On);
    b.op("F_ChangeSprite_Off", &T::F_ChangeSprite_Off);
    b.op("F_ChangeSprite_On_Blink", &T::F_ChangeSprite_On_Blink);
    b.op("F_ChangeSprite_Off_Blink", &T::F_ChangeSprite_Off_Blink);
    b.op("F_On_or_Off", &T::F_On_or_Off);
    b.op("F_On_Blink_Switch", &T::F_On_Blink_Switch);
    b.op("F_Off_Blink_Switch", &T::F_Off_Blink_Switch);
    b.op("Led_On_With_Timer", &T::Led_On_With_Timer);
    b.op("Led_Mission_Complete", &T::Led_Mission_Complete);
    b.op("Led_Mission_State", &T::Led_Mission_State);
    b.op("led_Part_InProgress_State", &T::led_Part_InProgress_State);
    b.op("F_led_Part_InProgress_State", &T::F_led_Part_InProgress_State);
}

}  // namespace

PLATFORM_REGISTER(ChangeSpriteRenderer) {
    describeLamp(b);
    // Only this class has a glow object, so the field stays out of the shared part.
    b.field("Blyskmobile", &ChangeSpriteRenderer::Blyskmobile);
}

PLATFORM_REGISTER(Blink_on_collider) { describeLamp(b); }

PLATFORM_REGISTER(zBlink_on_collider) { describeLamp(b); }

// ---- switch-off companion

void LedSwitchOff::onStart() {
    // A lamp already set is kept; otherwise only a ChangeSpriteRenderer on the same object is
    // accepted, not the other lamp classes.
    if (!Led) Led = object().getComponent<ChangeSpriteRenderer>();
}

void LedSwitchOff::onUpdate() {
    // A true flag means that no countdown is running.
    if (b_Led_On_With_Timer) return;
    // With Timer at 2 and frames of 0.5 seconds, tmp_Time goes 0.5, 1, 1.5, 2, and the fourth
    // frame switches the lamp off.
    tmp_Time = platform::moveTowards(tmp_Time, Timer, time().deltaTime);
    if (tmp_Time == Timer) {
        // The countdown is closed and its counter cleared before the lamp is looked up, so it ends
        // even with no lamp, and the next run starts from 0.
        b_Led_On_With_Timer = true;
        tmp_Time = 0.0f;
        if (ChangeSpriteRenderer* lamp = Led.get()) lamp->F_ChangeSprite_Off();
    }
}

PLATFORM_REGISTER(LedSwitchOff) {
    b.field("Led", &LedSwitchOff::Led);
    b.field("Timer", &LedSwitchOff::Timer);
    b.field("tmp_Time", &LedSwitchOff::tmp_Time);
    b.field("b_Led_On_With_Timer", &LedSwitchOff::b_Led_On_With_Timer);
    b.op("Timer_Led", &LedSwitchOff::Timer_Led);
}

}  // namespace lamps
