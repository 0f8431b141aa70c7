/*
 * Switches a portal gate between its closed and opened looks and scores what passes through it.
 * onUpdate takes misjawynik2 from the first mission to start opening and misjawynik3 from the
 * second to start closing, each through a routine that changes the look two seconds later. The
 * look lives in three objects, Gateclosed, Gateopened and Portal, which initGate and both routines
 * set together. Passes run apart from this in onTriggerEnter, which scores in either state and
 * uses Proby to choose the toy's animation.
 */
#include "playfield/gates.h"

#include "lamps/change_sprite_renderer.h"
#include "missions/mission_start.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

PLATFORM_REGISTER(Gates) {
    b.field("index", &Gates::index);
    b.field("Parent_Manager", &Gates::Parent_Manager);
    b.field("functionToCall", &Gates::functionToCall);
    b.field("Sfx_Hit", &Gates::Sfx_Hit);
    b.field("sound_", &Gates::sound_);
    b.field("Points", &Gates::Points);
    b.field("obj_Game_Manager", &Gates::obj_Game_Manager);
    b.field("gameManager", &Gates::gameManager);
    b.field("obj_Led", &Gates::obj_Led);
    b.field("Led_Renderer", &Gates::Led_Renderer);
    b.field("Toy", &Gates::Toy);
    b.field("toy", &Gates::toy);
    b.field("Gateclosed", &Gates::Gateclosed);
    b.field("Gateopened", &Gates::Gateopened);
    b.field("Portal", &Gates::Portal);
    b.field("Misja", &Gates::Misja);
    b.field("Misja2", &Gates::Misja2);
    b.field("misjaskrypt", &Gates::misjaskrypt);
    b.field("misjaskrypt2", &Gates::misjaskrypt2);
    b.field("wynikzmisji", &Gates::wynikzmisji);
    b.field("wynikzmisji2", &Gates::wynikzmisji2);
    b.field("Toys", &Gates::Toys);
    b.field("AnimNums", &Gates::AnimNums);
    b.field("Proby", &Gates::Proby);
    b.field("HitsToDefend", &Gates::HitsToDefend);
    b.field("HitsToDie", &Gates::HitsToDie);
    b.field("Working1AnimNum", &Gates::Working1AnimNum);
    b.field("Working2AnimNum", &Gates::Working2AnimNum);
    b.field("OpenedAnimNum", &Gates::OpenedAnimNum);
    b.op("index_info", &Gates::index_info);
    b.op("initGate", &Gates::initGate);
    b.op("Znikaczzbawki", &Gates::Znikaczzbawki);
    b.op("Pojawiaczzabawki", &Gates::Pojawiaczzabawki);
}

void Gates::onStart() {
    if (Gateopened) Gateopened->setActive(false);
    if (Portal) Portal->setActive(false);
    findManager(*this);
    Led_Renderer = obj_Led ? obj_Led->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
    toy = Toy ? Toy->getComponent<playfield::Toys>() : nullptr;
    moj_Collider = object().getComponent<platform::Collider>();
    // As a trigger the volume lets the ball through and reports it to onTriggerEnter instead of
    // stopping it.
    if (moj_Collider) moj_Collider->setTrigger(true);
    misjaskrypt = Misja ? Misja->getComponent<missions::Mission_Start>() : nullptr;
    misjaskrypt2 = Misja2 ? Misja2->getComponent<missions::Mission_Start>() : nullptr;
}

void Gates::onUpdate() {
    // The later of opening and closing wins: each stops the other's pending change.
    if (Misja && misjaskrypt && misjaskrypt->misjawynik2 > 0) {
        wynikzmisji = misjaskrypt->misjawynik2;
        // The toy's opening animation starts at once, two seconds ahead of the change of look.
        if (Toy && toy) toy->PlayAnimationNumber(OpenedAnimNum);
        stopRoutine("Pojawiaczzabawki");
        startRoutine("Znikaczzbawki");
        // Zeroing the result takes it once. Left above 0, it would restart the routine every frame
        // and its two-second wait would never run out.
        misjaskrypt->misjawynik2 = 0;
        // The pass count starts over, so the toy's working animations begin again from the first.
        Proby = 0;
        emitEvent(*this, "toy_gate", {{"toy", object().name()}, {"stage", "opening"}});
    }
    // This check comes after the opening one, so when both results arrive in the same frame the
    // opening is stopped and the gate closes.
    if (Misja2 && misjaskrypt2 && misjaskrypt2->misjawynik3 > 0) {
        wynikzmisji2 = misjaskrypt2->misjawynik3;
        // The portal effect goes out at once, while the gate's closed look returns after the wait.
        if (Portal) Portal->setActive(false);
        stopRoutine("Znikaczzbawki");
        startRoutine("Pojawiaczzabawki");
        misjaskrypt2->misjawynik3 = 0;
        emitEvent(*this, "toy_gate", {{"toy", object().name()}, {"stage", "closing"}});
    }
}

void Gates::initGate() {
    // A change still waiting would otherwise overturn the reset look up to two seconds later.
    stopRoutine("Znikaczzbawki");
    stopRoutine("Pojawiaczzabawki");
    Proby = 0;
    wynikzmisji = wynikzmisji2 = 0;
    if (Gateclosed) Gateclosed->setActive(true);
    if (Gateopened) Gateopened->setActive(false);
    if (Portal) Portal->setActive(false);
}

platform::Routine Gates::Znikaczzbawki() {
    // Nothing changes before the wait is over, so stopping the routine during it leaves the gate's
    // look as it was.
    co_await platform::WaitForSeconds{2.0f};
    if (Gateclosed) Gateclosed->setActive(false);
    if (Gateopened) Gateopened->setActive(true);
    if (Portal) Portal->setActive(true);
}

platform::Routine Gates::Pojawiaczzabawki() {
    co_await platform::WaitForSeconds{2.0f};
    if (Gateclosed) Gateclosed->setActive(true);
    if (Gateopened) Gateopened->setActive(false);
    if (Portal) Portal->setActive(false);  // a closed gate shows no portal
}

void Gates::onTriggerEnter(platform::Collider&) {
    ++Proby;
    if (Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    sendHitReport(Parent_Manager, functionToCall, index);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (obj_Led && Led_Renderer) Led_Renderer->Led_On_With_Timer(0.0f);
    // With HitsToDefend 2 and HitsToDie 4, pass 1 plays Working1AnimNum, passes 2 and 3 play
    // Working2AnimNum, and from pass 4 on the toy stays as it is. With both at 0 neither animation
    // plays. Scoring above goes on regardless.
    if (Proby < HitsToDefend && Proby < HitsToDie) {
        if (Toy && toy) toy->PlayAnimationNumber(Working1AnimNum);
    } else if (Proby >= HitsToDefend && Proby < HitsToDie) {
        if (Toy && toy) toy->PlayAnimationNumber(Working2AnimNum);
    }
    // A toy with no matching entry in AnimNums plays animation 0.
    for (size_t i = 0; i < Toys.size(); ++i)
        if (Toys[i]) Toys[i]->PlayAnimationNumber(i < AnimNums.size() ? AnimNums[i] : 0);
    emitEvent(*this, "toy_gate", {{"toy", object().name()}, {"stage", "pass"}, {"passes", Proby}});
}

}  // namespace playfield
