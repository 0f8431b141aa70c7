#include "playfield/target.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

using platform::Vec3;

namespace {

template <class T>
void findManager(T& self) {
    self.obj_Game_Manager = self.find("Manager_Game");
    self.gameManager = self.obj_Game_Manager ? self.obj_Game_Manager->template getComponent<table::Manager_Game>()
                                             : nullptr;
    self.sound_ = self.object().template getComponent<platform::AudioSource>();
}

}  // namespace

// ---- Target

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
    b.field("MoveSpeed", &Target::MoveSpeed);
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
    p.y = platform::moveTowards(p.y, target, MoveSpeed * time().deltaTime);
    object().setLocalPosition(p);
    if (p.y == target) b_MoveObject = false;
}

void Target::onContactBegin(const platform::Contact& contact) {
    if (glm::length(contact.relativeVelocity) <= MinMagnitude || b_MoveObject) return;
    if (b_Drop_Target) Desactivate_Object();
    emitEvent(*this, b_Drop_Target ? "target_down" : "target_hit", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit, 1.0f);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
}

// ---- Rollovers

PLATFORM_REGISTER(Rollovers) {
    b.field("index", &Rollovers::index);
    b.field("Parent_Manager", &Rollovers::Parent_Manager);
    b.field("functionToCall", &Rollovers::functionToCall);
    b.field("Sfx_Hit", &Rollovers::Sfx_Hit);
    b.field("sound_", &Rollovers::sound_);
    b.field("Points", &Rollovers::Points);
    b.field("obj_Game_Manager", &Rollovers::obj_Game_Manager);
    b.field("gameManager", &Rollovers::gameManager);
    b.field("Toy", &Rollovers::Toy);
    b.field("toy", &Rollovers::toy);
    b.field("AnimNum", &Rollovers::AnimNum);
    b.op("index_info", &Rollovers::index_info);
}

void Rollovers::onStart() {
    findManager(*this);
    toy = Toy ? Toy->getComponent<Toys>() : nullptr;
}

void Rollovers::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other))) return;
    emitEvent(*this, "rollover", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
}

// ---- Gate

PLATFORM_REGISTER(Gate) {
    b.field("b_Trigger_Open", &Gate::b_Trigger_Open);
    b.field("obj_Gate", &Gate::obj_Gate);
    b.field("target", &Gate::target);
}

void Gate::onStart() { target = obj_Gate ? obj_Gate->getComponent<Target>() : nullptr; }

void Gate::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other)) || !target) return;
    if (b_Trigger_Open) target->Desactivate_Object();
    else target->Activate_Object();
}

// ---- switchMech

PLATFORM_REGISTER(switchMech) {
    b.field("index", &switchMech::index);
    b.field("Parent_Manager", &switchMech::Parent_Manager);
    b.field("functionToCall", &switchMech::functionToCall);
    b.field("Sfx_Hit", &switchMech::Sfx_Hit);
    b.field("sound_", &switchMech::sound_);
    b.field("Points", &switchMech::Points);
    b.field("obj_Game_Manager", &switchMech::obj_Game_Manager);
    b.field("gameManager", &switchMech::gameManager);
}

void switchMech::onCreate() { engine().physics().ignoreLayerCollision(8, 12); }

void switchMech::onStart() { findManager(*this); }

void switchMech::onContactBegin(const platform::Contact& contact) {
    if (!isBall(contact.object)) return;
    emitEvent(*this, "switch_hit", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    countAndScore(obj_Game_Manager, gameManager, Points);
}

}  // namespace playfield
