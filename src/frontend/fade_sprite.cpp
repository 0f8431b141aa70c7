/*
 * Moves one shared alpha towards a target at a steady rate each frame, writes it to every listed
 * sprite and stops itself on arrival; the two fade calls only set the target, the speed and the
 * flag.
 */
#include "frontend/fade_sprite.h"

#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/render/renderer.h"

namespace frontend {

void FadeSprite::onUpdate() {
    if (!b_Fade) return;
    const float step = time().deltaTime * FadeSpeed;
    // Landing exactly on the target when it is within one step prevents overshoot and makes the
    // equality test below reliable. From 0 to 0.05 at 0.1 per second takes half a second.
    if (std::abs(alphaTarget - _alpha) <= step) _alpha = alphaTarget;
    else _alpha += alphaTarget > _alpha ? step : -step;
    setAlpha(_alpha);
    if (_alpha == alphaTarget) b_Fade = false;
}

void FadeSprite::F_FadeIn() {
    alphaTarget = 0.05f;
    FadeSpeed = 0.1f;
    b_Fade = true;
}

void FadeSprite::F_FadeOut() {
    alphaTarget = 0.0f;
    FadeSpeed = 1.0f;
    b_Fade = true;
}

void FadeSprite::setAlpha(float a) {
    for (const auto& s : ListObject)
        if (s) s->color.a = a;
}

PLATFORM_REGISTER(FadeSprite) {
    b.field("ListObject", &FadeSprite::ListObject);
    b.field("b_Fade", &FadeSprite::b_Fade);
    b.field("alphaTarget", &FadeSprite::alphaTarget);
    b.field("FadeSpeed", &FadeSprite::FadeSpeed);
    b.field("_alpha", &FadeSprite::_alpha);
    b.op("F_FadeIn", &FadeSprite::F_FadeIn);
    b.op("F_FadeOut", &FadeSprite::F_FadeOut);
    b.op("F_InitAlphaToPointOne", &FadeSprite::F_InitAlphaToPointOne);
    b.op("F_InitAlphaToZero", &FadeSprite::F_InitAlphaToZero);
}

}  // namespace frontend
