// The options panel of the front end and the pause menu: master volume and
// mute, fullscreen, graphics quality and the table keys, each key changed by
// pressing the new one. Everything is kept in the player's settings
// ("MasterVolume", "SoundIs", "Fullscreen", "GraphicsQuality", "Key_<action>")
// and applied again at every start.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class EventSystem;
class Text;
}

namespace table {
class Manager_Input_Setting;
}

namespace frontend {

class OptionsPanel : public platform::Behaviour {
    PLATFORM_CLASS(OptionsPanel)
public:
    platform::ObjectRef panel;          // shown by F_Open
    platform::ObjectRef firstSelected;  // focused when it opens
    platform::Ref<platform::Text> Txt_Volume, Txt_Sound, Txt_Fullscreen, Txt_Quality;
    // One label per table action, in the order of the input bindings' actions.
    std::vector<platform::Ref<platform::Text>> Txt_Keys;
    int volumeStep = 10;  // per cent a press

    void onStart() override;
    void onUpdate() override;

    void F_Open();
    void F_Close();
    void VolumeUp() { changeVolume(volumeStep); }
    void VolumeDown() { changeVolume(-volumeStep); }
    void ToggleMute();
    void ToggleFullscreen();
    void NextQuality();
    // Waits for the next key; escape leaves the binding as it was.
    void Rebind(std::string action);

    bool waitingForKey() const { return !waiting_.empty(); }

private:
    void changeVolume(int by);
    void applySound();
    void show();
    std::string keyOf(const std::string& action) const;
    table::Manager_Input_Setting* tableBindings() const;

    std::string waiting_;
    uint64_t armedFrame_ = 0;
    uint64_t answeredFrame_ = 0;
    platform::Ref<platform::EventSystem> heldNavigation_;
    platform::ObjectRef returnTo_;
    bool openedPaused_ = false;
};

}  // namespace frontend
