/*
 * The ball's entry and exit go through the shared operations, so On changes together with the
 * look; bodies with another tag are ignored.
 */
#include "lamps/change_sprite_renderer.h"

#include "platform/scene_object.h"

namespace lamps {

void ChangeSpriteRenderer::onBodyEnter(platform::SceneObject& body) {
    if (body.compareTag("Ball")) F_ChangeSprite_On();
}

void ChangeSpriteRenderer::onBodyExit(platform::SceneObject& body) {
    if (body.compareTag("Ball")) F_ChangeSprite_Off();
}

PLATFORM_REGISTER(ChangeSpriteRenderer) {
    describeLampBehaviour(b);
    b.field("Blyskmobile", &ChangeSpriteRenderer::Blyskmobile);
}

}  // namespace lamps
