/*
 * Moves a part between a raised and a lowered local height and turns ball hits on it into points,
 * events and a toy's move. Activate_Object and Desactivate_Object only set the goal and
 * b_MoveObject; onUpdate does the moving and clears the flag. Contacts are dropped while that flag
 * is set, so a part on the move cannot score.
 */
#include "playfield/target.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/contact.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Target) {
    b.field("b_Drop_Target", &Target::b_Drop_Target);
    b.field("index", &Target::index);
    b.field("Parent_Manager", &Target::Parent_Manager);
    b.field("functionToCall", &Target::functionToCall);
    b.field("MinMagnitude", &Target::MinMagnitude);
    b.field("b_MoveObject", &Target::b_MoveObject);
    b.field("target", &Target::target);
    b.field("ActivatePosY", &Target::ActivatePosY);
    b.field("DesactivatePosY", &Target::DesactivatePosY);
    b.field("MoveSpeed", &Target::MoveSpeed, kPartSpeed);
    b.field("Sfx_Hit", &Target::Sfx_Hit);
    b.field("Sfx_ActivateDesactivate", &Target::Sfx_ActivateDesactivate);
    b.field("volume_Deactivate", &Target::volume_Deactivate);
    b.field("volume_Activate", &Target::volume_Activate);
    b.field("sound_", &Target::sound_);
    b.field("Points", &Target::Points);
    b.field("obj_Game_Manager", &Target::obj_Game_Manager);
    b.field("gameManager", &Target::gameManager);
    b.field("Toy", &Target::Toy);
    b.field("toy", &Target::toy);
    b.field("AnimNum", &Target::AnimNum);
    b.op("Activate_Object", &Target::Activate_Object);
    b.op("Desactivate_Object", &Target::Desactivate_Object);
    b.op("index_info", &Target::index_info);
}

void Target::onStart() {
    // Only records whether it counts as raised; it does not move.
    target = object().localPosition().y == ActivatePosY ? ActivatePosY : DesactivatePosY;
    findManager(*this);
    toy = Toy ? Toy->getComponent<Toys>() : nullptr;
}

void Target::Activate_Object() {
    // Tested before target is overwritten: a call that repeats the current goal makes no sound.
    if (isSilent(sound_.get()) && Sfx_ActivateDesactivate && target == DesactivatePosY)
        playOneShot(sound_.get(), Sfx_ActivateDesactivate, volume_Activate);
    target = ActivatePosY;
    b_MoveObject = true;
}

void Target::Desactivate_Object() {
    if (isSilent(sound_.get()) && Sfx_ActivateDesactivate && target == ActivatePosY)
        playOneShot(sound_.get(), Sfx_ActivateDesactivate, volume_Deactivate);
    target = DesactivatePosY;
    b_MoveObject = true;
}

void Target::onUpdate() {
    if (!b_MoveObject) return;
    Vec3 p = object().localPosition();
    // The step is scaled by frame time. At the defaults the way from 0.11 to -0.25 is 0.36, about
    // 0.07 s at speed 5. The equality test below relies on moveTowards ending exactly on target.
    p.y = platform::moveTowards(p.y, target, MoveSpeed * time().deltaTime);
    object().setLocalPosition(p);
    if (p.y == target) b_MoveObject = false;
}

void Target::onContactBegin(const platform::Contact& contact) {
    // The limit itself is still too soft: with MinMagnitude 0.5 a hit at 0.5 is ignored and one at
    // 0.6 counts.
    if (glm::length(contact.relativeVelocity) <= MinMagnitude || b_MoveObject) return;
    // Sets b_MoveObject at once, so further contacts during the drop are ignored.
    if (b_Drop_Target) Desactivate_Object();
    emitEvent(*this, b_Drop_Target ? "target_down" : "target_hit", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit, 1.0f);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
}

}  // namespace playfield
