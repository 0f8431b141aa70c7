// Playfield lamps. A lamp shows one of two looks, lit or unlit: an emission
// colour on its renderer's material, a real light and, for the main lamp
// class, an extra glow object. Everything that lights or darkens a lamp goes
// through the operations below; the blink clock only changes the look of
// lamps that are lit and blinking.
//
// LampBehaviour holds what the three lamp classes share; it is not a
// behaviour of its own and is registered through each of them.
#pragma once

#include <string>

#include "lamps/led_switch_off.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class Light;
class Renderer;
}  // namespace platform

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

// The main lamp: lit while the ball is in its trigger volume, driven by the
// blink clock when tagged for it at creation, with an optional glow object.
class ChangeSpriteRenderer : public LampBehaviour {
    PLATFORM_CLASS(ChangeSpriteRenderer)
public:
    platform::ObjectRef Blyskmobile;  // extra glow object, may be empty

    void onBodyEnter(platform::SceneObject& body) override;
    void onBodyExit(platform::SceneObject& body) override;

protected:
    platform::SceneObject* glowObject() const override { return Blyskmobile.get(); }
};

// A self-contained lamp that any body lights for good; the blink clock does
// not drive it.
class Blink_on_collider : public LampBehaviour {
    PLATFORM_CLASS(Blink_on_collider)
public:
    void onBodyEnter(platform::SceneObject& body) override;
    void onBodyExit(platform::SceneObject&) override {}
};

// A self-contained lamp that ignores bodies; switched by its operations only.
class zBlink_on_collider : public LampBehaviour {
    PLATFORM_CLASS(zBlink_on_collider)
public:
    void onBodyEnter(platform::SceneObject&) override {}
    void onBodyExit(platform::SceneObject&) override {}
};

}  // namespace lamps
