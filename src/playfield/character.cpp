/*
 * Runs a playfield figure through appearing, being hit and dying, with the collider's enabled
 * state deciding whether it can be hit. onStart leaves the collider off; onUpdate polls the
 * mission result and wynikzmisji2 and calls appear, which turns it on, zeroes Hits and starts the
 * routine that shows the toy. Each contact then counts a hit, kicks the ball and picks a stage
 * from Hits. The last stage turns the collider off again and starts the routine that hides the
 * toy. initToy cuts all of this short.
 */
#include "playfield/character.h"

#include "lamps/change_sprite_renderer.h"
#include "missions/mission_start.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "playfield/playfield_common.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

PLATFORM_REGISTER(Character) {
    b.field("Missiontoy", &Character::Missiontoy);
    b.field("coinstoadd", &Character::coinstoadd);
    b.field("index", &Character::index);
    b.field("Parent_Manager", &Character::Parent_Manager);
    b.field("functionToCall", &Character::functionToCall);
    b.field("bumperForce", &Character::bumperForce, kKickSpeed);
    b.field("fight", &Character::fight);
    b.field("gethit", &Character::gethit);
    b.field("die", &Character::die);
    b.field("sound_", &Character::sound_);
    b.field("Points", &Character::Points);
    b.field("obj_Game_Manager", &Character::obj_Game_Manager);
    b.field("gameManager", &Character::gameManager);
    b.field("obj_Led", &Character::obj_Led);
    b.field("Led_Renderer", &Character::Led_Renderer);
    b.field("Toy", &Character::Toy);
    b.field("toy", &Character::toy);
    b.field("Misja", &Character::Misja);
    b.field("misjaskrypt", &Character::misjaskrypt);
    b.field("wynikzmisji", &Character::wynikzmisji);
    b.field("wynikzmisji2", &Character::wynikzmisji2);
    b.field("AnimNum", &Character::AnimNum);
    b.field("Toys", &Character::Toys);
    b.field("AnimNums", &Character::AnimNums);
    b.field("Hits", &Character::Hits);
    b.field("HitsToDefend", &Character::HitsToDefend);
    b.field("HitsToDie", &Character::HitsToDie);
    b.field("GethitAnimNum", &Character::GethitAnimNum);
    b.field("DieAnimNum", &Character::DieAnimNum);
    b.field("ResurectAnimNum", &Character::ResurectAnimNum);
    b.op("index_info", &Character::index_info);
    b.op("initToy", &Character::initToy);
    b.op("Pojawiaczzbawki", &Character::Pojawiaczzbawki);
    b.op("Znikaczzbawki", &Character::Znikaczzbawki);
}

void Character::onStart() {
    findManager(*this);
    Led_Renderer = obj_Led ? obj_Led->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
    toy = Toy ? Toy->getComponent<playfield::Toys>() : nullptr;
    moj_Collider = object().getComponent<platform::Collider>();
    misjaskrypt = Misja ? Misja->getComponent<missions::Mission_Start>() : nullptr;
    // The figure starts absent: the ball passes where it will stand.
    if (moj_Collider) moj_Collider->setEnabled(false);
}

void Character::appear() {
    // A figure that shows up again before it has vanished must not vanish after.
    stopRoutine("Znikaczzbawki");
    // The earlier run is stopped too, so after two appearances within a second only the later
    // one's wait leads to the resurrect animation.
    stopRoutine("Pojawiaczzbawki");
    startRoutine("Pojawiaczzbawki");
    Hits = 0;
    // The figure is solid from here on, while its resurrect animation follows a second later, so
    // hits can land before that animation plays.
    if (moj_Collider) moj_Collider->setEnabled(true);
    emitEvent(*this, "toy_character", {{"toy", object().name()}, {"stage", "appear"}});
}

void Character::onUpdate() {
    if (Misja && misjaskrypt && misjaskrypt->misjawynik > 0) {
        wynikzmisji = misjaskrypt->misjawynik;
        // Taking the result by zeroing it makes one mission end lead to one appearance. Left above
        // 0, it would call appear every frame and keep setting Hits back to 0.
        misjaskrypt->misjawynik = 0;
        appear();
    }
    if (wynikzmisji2 > 0) {
        wynikzmisji2 = 0;
        appear();
    }
}

void Character::initToy() {
    // Both routines go first, so that neither a waiting animation nor a waiting hide acts on the
    // reset figure.
    stopRoutine("Pojawiaczzbawki");
    stopRoutine("Znikaczzbawki");
    Hits = 0;
    wynikzmisji = wynikzmisji2 = 0;
    if (moj_Collider) moj_Collider->setEnabled(false);
    if (Toy) Toy->setActive(false);
}

platform::Routine Character::Pojawiaczzbawki() {
    if (Toy) Toy->setActive(true);
    co_await platform::WaitForSeconds{1.0f};
    if (Toy && toy) toy->PlayAnimationNumber(ResurectAnimNum);
}

platform::Routine Character::Znikaczzbawki() {
    // The wait leaves the die animation two seconds on screen before the toy is hidden.
    co_await platform::WaitForSeconds{2.0f};
    if (Toy) Toy->setActive(false);
}

void Character::onContactBegin(const platform::Contact& contact) {
    // A second contact in the step that killed the figure finds the volume out already.
    if (moj_Collider && !moj_Collider->enabled()) return;
    ++Hits;
    if (Missiontoy) settings().setInt("Coins", settings().getInt("Coins") + coinstoadd);
    // Damping and kick run once per contact point, so a contact with two points slows the body
    // twice and kicks it twice. VelocityChange leaves mass out of the kick.
    for (const platform::ContactPoint& point : contact.points) {
        platform::RigidBody* rb = point.otherCollider ? point.otherCollider->attachedRigidBody() : contact.rigidBody;
        if (!rb) continue;
        rb->setVelocity(rb->velocity() * 0.25f);
        rb->addForce(-point.normal * bumperForce, platform::ForceMode::VelocityChange);
    }
    sendHitReport(Parent_Manager, functionToCall, index);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (obj_Led && Led_Renderer) Led_Renderer->Led_On_With_Timer(0.0f);
    const char* stage = "fight";
    // Hits already includes this contact. With HitsToDefend 3 and HitsToDie 5, hits 1 and 2 fight,
    // 3 and 4 hurt, and 5 kills. If HitsToDie is not above HitsToDefend there is no hurt stage,
    // and at 0 the first hit kills.
    if (Hits < HitsToDefend && Hits < HitsToDie) {
        if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
        playOneShot(sound_.get(), fight);
    } else if (Hits >= HitsToDefend && Hits < HitsToDie) {
        stage = "hurt";
        if (Toy && toy) toy->PlayAnimationNumber(GethitAnimNum);
        playOneShot(sound_.get(), gethit);
    } else {
        stage = "die";
        playOneShot(sound_.get(), die);
        // Out, not toggled: a live figure becomes passable, a dead one stays so.
        if (moj_Collider) moj_Collider->setEnabled(false);
        if (Toy && toy) toy->PlayAnimationNumber(DieAnimNum);
        // A figure killed within a second of appearing must not play its resurrect animation over
        // the die animation.
        stopRoutine("Pojawiaczzbawki");
        startRoutine("Znikaczzbawki");
    }
    // The extra toys move on every hit whatever the stage; one without an entry in AnimNums plays
    // animation 0.
    for (size_t i = 0; i < Toys.size(); ++i)
        if (Toys[i]) Toys[i]->PlayAnimationNumber(i < AnimNums.size() ? AnimNums[i] : 0);
    emitEvent(*this, "toy_character", {{"toy", object().name()}, {"stage", stage}, {"hits", Hits}});
}

}  // namespace playfield
