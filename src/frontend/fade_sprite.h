// Fades a list of sprites together towards a target alpha, keeping their colours.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class SpriteRenderer;
}

namespace frontend {

class FadeSprite : public platform::Behaviour {
    PLATFORM_CLASS(FadeSprite)
public:
    std::vector<platform::Ref<platform::SpriteRenderer>> ListObject;
    bool b_Fade = false;
    float alphaTarget = 0.0f;
    float FadeSpeed = 0.0f;  // alpha per second
    float _alpha = 0.0f;     // the last faded alpha, written to every sprite

    void onUpdate() override;

    void F_FadeIn();
    void F_FadeOut();
    void F_InitAlphaToPointOne() { setAlpha(0.05f); }
    void F_InitAlphaToZero() { setAlpha(0.0f); }

private:
    void setAlpha(float a);
};

}  // namespace frontend
