/*
 * The shared lamp logic separates state from appearance: switching operations set On and then
 * apply a look, while blink halves apply a look only when On and b_Blinking are both true. Trigger
 * events are forwarded to the body hooks, where each lamp class decides what a body does. onStart
 * has to fill the references before the first look is written.
 */
#include "lamps/lamp_behaviour.h"

#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene_object.h"

namespace lamps {

// ---- looks

namespace {

// Written to the renderer's own material copy, so lamps that share a
// material in the scene data never change each other.
void setEmission(platform::Renderer* renderer, const platform::Color& colour) {
    if (renderer) renderer->material()->setColor(platform::Material::kEmissionColor, colour);
}

}  // namespace

void LampBehaviour::showLitLook() {
    // The light is switched only when its object is set as well.
    if (obj_Light && lightComp) lightComp->setEnabled(true);
    if (platform::SceneObject* glow = glowObject()) glow->setActive(true);
    setEmission(rend.get(), Emission_On);
    litLook_ = true;
}

void LampBehaviour::showUnlitLook() {
    if (obj_Light && lightComp) lightComp->setEnabled(false);
    if (platform::SceneObject* glow = glowObject()) glow->setActive(false);
    setEmission(rend.get(), Emission_Off_);
    // Records what is displayed, which differs from On during the dark half of a blink.
    litLook_ = false;
}

// ---- operations

void LampBehaviour::F_ChangeSprite_On() {
    On = true;
    showLitLook();
}

void LampBehaviour::F_ChangeSprite_Off() {
    On = false;
    showUnlitLook();
}

void LampBehaviour::F_ChangeSprite_On_Blink() {
    if (On && b_Blinking) showLitLook();
}

void LampBehaviour::F_ChangeSprite_Off_Blink() {
    if (On && b_Blinking) showUnlitLook();
}

void LampBehaviour::Led_On_With_Timer(float) {
    // The timer is started first, but the lamp is lit whether or not a companion exists.
    if (LedSwitchOff* timer = ledSwitchOff.get()) timer->Timer_Led();
    F_ChangeSprite_On();
}

void LampBehaviour::Led_Mission_Complete(const std::string& switch_) {
    if (switch_ == "On") {
        F_ChangeSprite_On();
        // The mark is separate from On: a later F_ChangeSprite_Off darkens the lamp and leaves the
        // mark set.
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
    ledSwitchOff = object().getComponent<LedSwitchOff>();
    if (!rend) rend = object().getComponent<platform::Renderer>();
    // Without obj_Light, lightComp keeps its earlier value, yet the look methods will not use it.
    if (platform::SceneObject* light = obj_Light.get()) lightComp = light->getComponent<platform::Light>();
    // Applying one look in either case makes renderer, light, glow object and litLook_ agree from
    // the start.
    if (On) showLitLook();
    else showUnlitLook();
}

void LampBehaviour::onTriggerEnter(platform::Collider& other) { onBodyEnter(other.object()); }
void LampBehaviour::onTriggerExit(platform::Collider& other) { onBodyExit(other.object()); }

}  // namespace lamps
