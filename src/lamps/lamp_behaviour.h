// Playfield lamps. A lamp shows one of two looks, lit or unlit: an emission
// colour on its renderer's material, a real light and, for the main lamp
// class, an extra glow object. Everything that lights or darkens a lamp goes
// through the operations below; the blink clock only changes the look of
// lamps that are lit and blinking.
//
// LampBehaviour holds what the three lamp classes share; it is not a
// behaviour of its own and is registered through each of them
// (describeLampBehaviour).
#pragma once

#include <string>

#include "lamps/lamp_look.h"
#include "lamps/led_switch_off.h"
#include "platform/behaviour.h"
#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/render/light.h"

namespace lamps {

class LampBehaviour : public platform::Behaviour {
public:
    bool On = false;                                   // lit; the scene value is the state at start
    bool b_Blinking = false;                           // blinks while lit; the scene value also tags it "Blink"
    platform::Ref<platform::Renderer> rend;            // the renderer that shows the look; own when unset
    platform::Color Emission_Off_{0.0f, 0.0f, 0.0f, 1.0f};  // emission of the unlit look
    platform::Color Emission_On{1.0f, 1.0f, 1.0f, 1.0f};    // emission of the lit look
    platform::ObjectRef obj_Light;                     // object of a real light switched with the look
    platform::Ref<platform::Light> lightComp;          // that light, taken before the first frame
    bool b_Led_Mission = false;                        // stands for a completed mission
    int b_Led_Part_InProgress = 0;                     // 1 while its mission part is in progress
    platform::Ref<LedSwitchOff> ledSwitchOff;          // own switch-off companion, may be absent

    // ---- operations (by name as well)
    void F_ChangeSprite_On();
    void F_ChangeSprite_Off();
    // The blink clock's halves: only a lit, blinking lamp changes its look; On stays.
    void F_ChangeSprite_On_Blink();
    void F_ChangeSprite_Off_Blink();
    bool F_On_or_Off() const { return On; }
    void F_On_Blink_Switch() { b_Blinking = true; }
    void F_Off_Blink_Switch() { b_Blinking = false; }
    // Lights the lamp and starts its companion's timer; `value` is not used,
    // the companion's own Timer decides (no companion: the lamp stays lit).
    void Led_On_With_Timer(float value);
    // "On" lights the lamp and sets the mission mark; anything else clears both.
    void Led_Mission_Complete(const std::string& switch_);
    bool Led_Mission_State() const { return b_Led_Mission; }
    // Only the mark; the look is unchanged.
    void led_Part_InProgress_State(int value) { b_Led_Part_InProgress = value; }
    int F_led_Part_InProgress_State() const { return b_Led_Part_InProgress; }

    // The look shown now: true for the lit one (the emission colour, light and
    // glow object follow it).
    bool showsLitLook() const { return litLook_; }

    // A body entered or left the lamp's trigger volume.
    virtual void onBodyEnter(platform::SceneObject& body) = 0;
    virtual void onBodyExit(platform::SceneObject& body) = 0;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

protected:
    // The extra glow object, active exactly while the lit look shows.
    virtual platform::SceneObject* glowObject() const { return nullptr; }
    void showLitLook();
    void showUnlitLook();

private:
    bool litLook_ = false;
};

// The shared fields and operations, registered on each lamp class `T`.
template <class T>
void describeLampBehaviour(platform::ClassBuilder<T>& b) {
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

}  // namespace lamps
