// The toy's outfit on the table: the one chosen in the item store
// ("Wybranystroj"), applied to the toy's own material when the table starts.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Texture;
}

namespace frontend {

class TextureChooser : public platform::Behaviour {
    PLATFORM_CLASS(TextureChooser)
public:
    platform::ObjectRef Zabawka;  // the toy
    int Wybranystroj = 0;
    std::shared_ptr<platform::Texture> texture0, texture1, texture2, texture3;

    void onStart() override;
};

}  // namespace frontend
