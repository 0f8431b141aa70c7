/*
 * Turns contacts into kicks and passes each hit on as an event, sound, report, score, lamp and toy
 * animation. In both classes onStart looks up the components once, and onContactBegin changes the
 * ball's velocity first and then runs the feedback. The bumper kicks at each contact point with a
 * fixed strength; the slingshot kicks once per contact, scaled by an impact speed that must exceed
 * a threshold. An unset lamp, toy or hit sound just leaves out that effect.
 */
#include "playfield/bumper.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "lamps/change_sprite_renderer.h"
#include "playfield/playfield_common.h"
#include "playfield/toys.h"
#include "table/manager_game.h"
#include "table/rumble_feel.h"
#include "platform/input/input.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Bumper_js) {
    b.field("index", &Bumper_js::index);
    b.field("Parent_Manager", &Bumper_js::Parent_Manager);
    b.field("functionToCall", &Bumper_js::functionToCall);
    b.field("bumperForce", &Bumper_js::bumperForce, kKickSpeed);
    b.field("Sfx_Hit", &Bumper_js::Sfx_Hit);
    b.field("sound_", &Bumper_js::sound_);
    b.field("Points", &Bumper_js::Points);
    b.field("obj_Game_Manager", &Bumper_js::obj_Game_Manager);
    b.field("gameManager", &Bumper_js::gameManager);
    b.field("obj_Led", &Bumper_js::obj_Led);
    b.field("Led_Renderer", &Bumper_js::Led_Renderer);
    b.field("Toy", &Bumper_js::Toy);
    b.field("toy", &Bumper_js::toy);
    b.field("AnimNum", &Bumper_js::AnimNum);
    b.field("Toys", &Bumper_js::Toys);
    b.field("AnimNums", &Bumper_js::AnimNums);
    // Registered as an operation, so a binding can call it by name.
    b.op("index_info", &Bumper_js::index_info);
}

// Overwrites the manager, sound, lamp renderer and toy references, whatever scene data put there;
// obj_Led and Toy are what data has to supply. Pointing obj_Led at another object later does not
// change Led_Renderer.
void Bumper_js::onStart() {
    obj_Game_Manager = find("Manager_Game");
    gameManager = obj_Game_Manager ? obj_Game_Manager->getComponent<table::Manager_Game>() : nullptr;
    sound_ = object().getComponent<platform::AudioSource>();
    Led_Renderer = obj_Led ? obj_Led->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
    toy = Toy ? Toy->getComponent<playfield::Toys>() : nullptr;
}

void Bumper_js::onContactBegin(const platform::Contact& contact) {
    // Every contact fires, however slow; each contact point damps and kicks again.
    for (const platform::ContactPoint& point : contact.points) {
        // Prefers the body of the collider touched at this point and falls back to the contact's
        // body when the point names no collider. A collider without a body is skipped.
        platform::RigidBody* rb = point.otherCollider ? point.otherCollider->attachedRigidBody() : contact.rigidBody;
        if (!rb) continue;
        // Damping comes before the kick, so the kick itself is not reduced. A ball sliding past at
        // speed 4 keeps 1 of it and, with bumperForce at 0.6, gains 0.6 away from the bumper.
        rb->setVelocity(rb->velocity() * 0.25f);
        rb->addForce(-point.normal * bumperForce, platform::ForceMode::VelocityChange);
    }
    // From here on everything happens once per contact, so a touch with three points still scores
    // once.
    emitEvent(*this, "bumper_hit", {{"index", index}, {"points", Points}});
    input().rumble(table::rumble_feel::kBumperHit);
    if (Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    sendHitReport(Parent_Manager, functionToCall, index);
    countAndScore(obj_Game_Manager, gameManager, Points);
    // The referenced lamp and toys only, not every behaviour of their objects.
    if (obj_Led && Led_Renderer) Led_Renderer->Led_On_With_Timer(0.0f);
    if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
    // Toys and AnimNums pair up by index. With three toys and numbers 4 and 7, the third toy plays
    // 0. An empty slot is skipped but keeps its place, so later pairs do not shift.
    for (size_t i = 0; i < Toys.size(); ++i)
        if (Toys[i]) Toys[i]->PlayAnimationNumber(i < AnimNums.size() ? AnimNums[i] : 0);
}

PLATFORM_REGISTER(Slingshot) {
    b.field("index", &Slingshot::index);
    b.field("Parent_Manager", &Slingshot::Parent_Manager);
    b.field("functionToCall", &Slingshot::functionToCall);
    b.field("Slingshot_force", &Slingshot::Slingshot_force, kKickSpeed);
    b.field("ForceMinimum", &Slingshot::ForceMinimum);
    b.field("relativeVelocityMax", &Slingshot::relativeVelocityMax);
    b.field("Sfx_Hit", &Slingshot::Sfx_Hit);
    b.field("sound_", &Slingshot::sound_);
    b.field("Points", &Slingshot::Points);
    b.field("obj_Game_Manager", &Slingshot::obj_Game_Manager);
    b.field("gameManager", &Slingshot::gameManager);
    b.field("obj_Led", &Slingshot::obj_Led);
    b.field("Led_Renderer", &Slingshot::Led_Renderer);
    b.field("obj_Toy", &Slingshot::obj_Toy);
    b.field("toy", &Slingshot::toy);
    b.field("animNumber", &Slingshot::animNumber);
}

void Slingshot::onStart() {
    obj_Game_Manager = find("Manager_Game");
    gameManager = obj_Game_Manager ? obj_Game_Manager->getComponent<table::Manager_Game>() : nullptr;
    sound_ = object().getComponent<platform::AudioSource>();
    // Stays null when obj_Led is unset or has no such component; the hit handler tests for both.
    Led_Renderer = obj_Led ? obj_Led->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
    toy = obj_Toy ? obj_Toy->getComponent<Toys>() : nullptr;
}

void Slingshot::onContactBegin(const platform::Contact& contact) {
    platform::RigidBody* rb = contact.rigidBody;
    if (!rb) return;
    // The full length of the relative velocity, sideways part included, so a glancing hit counts
    // as much as a head-on one.
    const float r = glm::length(contact.relativeVelocity);
    // Leaves before any feedback: a touch this slow gives no event, sound or score.
    if (r <= ForceMinimum) return;
    const Vec3 forward = object().forward();
    // With ForceMinimum 1, relativeVelocityMax 3 and Slingshot_force 10, an impact of 2 halves the
    // ball's velocity and adds 20, while an impact of 5 adds the capped 30 and keeps the velocity
    // whole. When both limits are 1, as by default, each hit that gets here takes the capped
    // branch.
    if (r < relativeVelocityMax) {
        rb->setVelocity(rb->velocity() * 0.5f);
        rb->addForce(forward * Slingshot_force * r, platform::ForceMode::VelocityChange);
    } else {
        rb->addForce(forward * Slingshot_force * relativeVelocityMax, platform::ForceMode::VelocityChange);
    }
    // The reported impact is the measured speed, not the capped one.
    emitEvent(*this, "slingshot_hit", {{"index", index}, {"points", Points}, {"impact", r}});
    if (Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    sendHitReport(Parent_Manager, functionToCall, index);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (obj_Led && Led_Renderer) Led_Renderer->Led_On_With_Timer(0.2f);
    if (obj_Toy && toy) toy->PlayAnimationNumber(animNumber);
}

}  // namespace playfield
