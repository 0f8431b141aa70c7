#include "lamps/change_sprite_renderer.h"

#include "platform/class_builder.h"

namespace lamps {

PLATFORM_REGISTER(ChangeSpriteRenderer) {
    b.field("On", &ChangeSpriteRenderer::On);
    b.field("b_Blinking", &ChangeSpriteRenderer::b_Blinking);
    b.op("F_ChangeSprite_On", &ChangeSpriteRenderer::F_ChangeSprite_On);
    b.op("F_ChangeSprite_Off", &ChangeSpriteRenderer::F_ChangeSprite_Off);
    b.op("F_On_or_Off", &ChangeSpriteRenderer::F_On_or_Off);
    b.op("F_On_Blink_Switch", &ChangeSpriteRenderer::F_On_Blink_Switch);
    b.op("F_Off_Blink_Switch", &ChangeSpriteRenderer::F_Off_Blink_Switch);
}

}  // namespace lamps
