/*
 * Catches a ball, holds it and shoots it out again, in timed parts that onUpdate steps through. A
 * part's flag is true when it is done or idle: capture clears b_Part_1, part 1 sinks the ball,
 * waits and clears b_Part_2, and part 2 moves it to the exit and kicks it. Part 3 follows only for
 * a kickback, and re-arms the target and the collider. rb and tmp_Ball are held from capture to
 * release, and while rb is set no other ball is caught.
 */
#include "playfield/hole.h"

#include "lamps/change_sprite_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "playfield/ball.h"
#include "playfield/moving_object.h"
#include "playfield/target.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

using platform::Vec3;

namespace {
constexpr float kSinkSpeed = 0.4f;    // units per second into the hole and up to the exit
// At kSinkSpeed this distance takes about 0.06 s.
constexpr float kSinkDepth = 0.023f;  // how far the ball sinks, and sits below the exit when re-placed

// Compares squared lengths, so the limit of 1e-10 means closer than 0.00001 units.
bool samePlace(const Vec3& a, const Vec3& b) { return glm::dot(a - b, a - b) < 1e-10f; }
}  // namespace

PLATFORM_REGISTER(Hole) {
    b.field("index", &Hole::index);
    b.field("Parent_Manager", &Hole::Parent_Manager);
    b.field("functionToCall", &Hole::functionToCall);
    b.field("rb", &Hole::rb);
    b.field("Part_1_TimeToRespawn", &Hole::Part_1_TimeToRespawn);
    b.field("Minigra", &Hole::Minigra);
    b.field("tmp_Time", &Hole::tmp_Time);
    b.field("b_Part_1", &Hole::b_Part_1);
    b.field("Part_2_TimeBeforeAddingForce", &Hole::Part_2_TimeBeforeAddingForce);
    b.field("tmp_Time_2", &Hole::tmp_Time_2);
    b.field("b_Part_2", &Hole::b_Part_2);
    b.field("Explosion_force", &Hole::Explosion_force, kKickSpeed);
    b.field("randomForce", &Hole::randomForce, kKickSpeed);
    b.field("RespawnDir", &Hole::RespawnDir);
    b.field("obj_Led", &Hole::obj_Led);
    b.field("led_Renderer", &Hole::led_Renderer);
    b.field("Mission_Kickback", &Hole::Mission_Kickback);
    b.field("KickbackLedAnimation", &Hole::KickbackLedAnimation);
    b.field("obj_Target", &Hole::obj_Target);
    b.field("target", &Hole::target);
    b.field("Part_3_TimeBeforeActivateObjTarget", &Hole::Part_3_TimeBeforeActivateObjTarget);
    b.field("tmp_Time_3", &Hole::tmp_Time_3);
    b.field("b_Part_3", &Hole::b_Part_3);
    b.field("Spawn", &Hole::Spawn);
    b.field("tmp_Ball", &Hole::tmp_Ball);
    b.field("Sfx_Load_Ball", &Hole::Sfx_Load_Ball);
    b.field("Sfx_Ball_Respawn", &Hole::Sfx_Ball_Respawn);
    b.field("Sfx_Shoot_Ball", &Hole::Sfx_Shoot_Ball);
    b.field("sound_", &Hole::sound_);
    b.field("Points", &Hole::Points);
    b.field("obj_Game_Manager", &Hole::obj_Game_Manager);
    b.field("gameManager", &Hole::gameManager);
    b.field("Toy_Enter", &Hole::Toy_Enter);
    b.field("toyEnter", &Hole::toyEnter);
    b.field("AnimNunEnter", &Hole::AnimNunEnter);
    b.field("Toy_Exit", &Hole::Toy_Exit);
    b.field("toyExit", &Hole::toyExit);
    b.field("AnimNunExit", &Hole::AnimNunExit);
    b.field("Box_Col", &Hole::Box_Col);
    b.field("Pause", &Hole::Pause);
    b.field("MovingObjects", &Hole::MovingObjects);
    b.field("b_Open", &Hole::b_Open);
    b.field("bClose", &Hole::bClose);
    b.op("index_info", &Hole::index_info);
    b.op("F_Pause", &Hole::F_Pause);
    b.op("initHole", &Hole::initHole);
    b.op("I_Ball_AddForceExplosion", &Hole::I_Ball_AddForceExplosion);
}

void Hole::onStart() {
    Box_Col = object().getComponent<platform::BoxCollider>();
    findManager(*this);
    led_Renderer = obj_Led ? obj_Led->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
    target = obj_Target ? obj_Target->getComponent<Target>() : nullptr;
    toyEnter = Toy_Enter ? Toy_Enter->getComponent<Toys>() : nullptr;
    toyExit = Toy_Exit ? Toy_Exit->getComponent<Toys>() : nullptr;
    // If several descendants bear this name, the last one visited becomes the exit. With none,
    // Spawn keeps its value, and a null Spawn makes the hole itself the exit.
    object().forEachDescendant([this](platform::SceneObject& o) {
        if (o.name() == "Spawn_Hole") Spawn = &o;
    });
    // Remembered apart from Minigra, so capture can still tell that a mini-game was set up after
    // its object has gone.
    minigameNamed_ = static_cast<bool>(Minigra);
}

void Hole::onContactBegin(const platform::Contact& contact) {
    // A set rb means the hole is occupied, so further contacts, those of the held ball included,
    // are ignored.
    if (rb || !isBall(contact.object) || !contact.rigidBody) return;
    capture(*contact.object, *contact.rigidBody);
}

void Hole::capture(platform::SceneObject& ball, platform::RigidBody& body) {
    if (Mission_Kickback) {
        // As a trigger the volume no longer blocks the ball on its way out; part 3 makes it solid
        // again.
        if (Box_Col) Box_Col->setTrigger(true);
        if (obj_Game_Manager && gameManager) gameManager->PlayMultiLeds(KickbackLedAnimation);
    }
    tmp_Ball = &ball;
    rb = &body;
    // Kinematic, the body ignores gravity and impacts, so the moves in onUpdate alone decide where
    // the ball is.
    body.setKinematic(true);
    // Teleported through the body: a kinematic body moved by its object takes
    // the speed of the move, which would hit any ball beside the hole.
    body.setPosition(object().position());
    body.setRotation(platform::Quat(1, 0, 0, 0));
    if (isSilent(sound_.get()) && Sfx_Load_Ball) playOneShot(sound_.get(), Sfx_Load_Ball);
    // Hands over to onUpdate, which starts sinking the ball or, for a kickback, goes straight to
    // the wait.
    b_Part_1 = false;
    if (obj_Led && led_Renderer) led_Renderer->F_ChangeSprite_Off();
    emitEvent(*this, "hole_capture", {{"index", index}, {"points", Points}, {"name", object().name()}});
    if (!Parent_Manager.empty()) sendHitReport(Parent_Manager, functionToCall, index);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (Toy_Enter && toyEnter) toyEnter->PlayAnimationNumber(AnimNunEnter);
    if (MovingObjects) {
        // When both flags are set, opening wins.
        if (b_Open) MovingObjects->object().sendMessage("openDoor");
        else if (bClose) MovingObjects->object().sendMessage("closeDoor");
    }
    if (Ball* b = ball.getComponent<Ball>()) b->OnHole();
    // Activation comes before the check below, because an object under an inactive parent still
    // counts as inactive afterwards.
    if (Minigra) Minigra->setActive(true);
    // A mini-game that cannot run would hold the ball for ever.
    if (minigameNamed_ && (!Minigra || !Minigra->activeInHierarchy())) {
        platform::log::warning("Hole", object().name() + ": its mini-game object is missing or inactive; the ball is given back");
        // Dropped for this ball only: releaseBall sets the flag from Minigra again, so the next
        // capture tries the mini-game anew.
        minigameNamed_ = false;
    }
}

bool Hole::waitingForMinigame() {
    // Hidden again (or gone): the mini-game is over.
    return minigameNamed_ && Minigra && Minigra->activeInHierarchy();
}

void Hole::onUpdate() {
    if (Pause || (b_Part_1 && b_Part_2 && b_Part_3)) return;
    // The held ball left the table (a reset, the drain of a tilt): back to idle.
    if ((!b_Part_1 || !b_Part_2) && (!rb || !tmp_Ball)) {
        b_Part_1 = b_Part_2 = true;
        rb = nullptr;
        tmp_Ball = nullptr;
        if (Box_Col) Box_Col->setEnabled(true);
        if (b_Part_3) return;
    }
    const float dt = time().deltaTime;
    if (!b_Part_1) {
        const Vec3 p = object().position() + Vec3(0, -kSinkDepth, 0);
        if (!Mission_Kickback)
            tmp_Ball->setPosition(platform::moveTowards(tmp_Ball->position(), p, kSinkSpeed * dt));
        // The wait starts only once the ball is at the bottom and any mini-game is over. A
        // kickback does not sink the ball, so the position test is passed over.
        if ((samePlace(tmp_Ball->position(), p) || Mission_Kickback) && !waitingForMinigame()) {
            tmp_Time = platform::moveTowards(tmp_Time, Part_1_TimeToRespawn, dt);
            // The exact comparison works because moveTowards stops on its target: for a wait of 1
            // s with steps of 0.4 s, tmp_Time goes 0.4, 0.8, 1.0 and the part ends on the third
            // frame.
            if (tmp_Time == Part_1_TimeToRespawn) {
                tmp_Time = 0.0f;
                b_Part_1 = true;
                b_Part_2 = false;
                if (!Mission_Kickback) {
                    const Vec3 exit = Spawn ? Spawn->position() : object().position();
                    // The ball is put a short way off the exit along RespawnDir, and part 2 moves
                    // it the rest of the way.
                    rb->setPosition(exit + RespawnDir * kSinkDepth);
                    rb->setVelocity(Vec3(0.0f));
                    if (Sfx_Ball_Respawn) playOneShot(sound_.get(), Sfx_Ball_Respawn);
                }
            }
        }
    }
    // Tested separately and not as an else, so part 2 begins in the same frame in which part 1
    // ends.
    if (!b_Part_2) {
        // The hole's own collider is off while the ball moves out, or the two could collide;
        // I_Ball_AddForceExplosion turns it back on after the kick.
        if (Box_Col) Box_Col->setEnabled(false);
        const Vec3 exit = Spawn ? Spawn->position() : object().position();
        tmp_Ball->setPosition(platform::moveTowards(tmp_Ball->position(), exit, kSinkSpeed * dt));
        if (samePlace(tmp_Ball->position(), exit)) {
            tmp_Time_2 = platform::moveTowards(tmp_Time_2, Part_2_TimeBeforeAddingForce, dt);
            if (tmp_Time_2 == Part_2_TimeBeforeAddingForce) {
                tmp_Time_2 = 0.0f;
                // Set before the kick, because the kick clears rb and tmp_Ball, and a part 2 still
                // open would look like a lost ball to the next update.
                b_Part_2 = true;
                Ball_AddForceExplosion();
                if (Mission_Kickback) b_Part_3 = false;
            }
        }
    }
    // Gives a kickback ball time to get away before the target is activated and the collider turns
    // solid.
    if (!b_Part_3) {
        tmp_Time_3 = platform::moveTowards(tmp_Time_3, Part_3_TimeBeforeActivateObjTarget, dt);
        if (tmp_Time_3 == Part_3_TimeBeforeActivateObjTarget) {
            tmp_Time_3 = 0.0f;
            b_Part_3 = true;
            if (obj_Target && target) target->Activate_Object();
            if (Box_Col) Box_Col->setTrigger(false);
        }
    }
}

void Hole::Ball_AddForceExplosion() {
    // This must come before addForce, as a kinematic body does not respond to forces.
    rb->setKinematic(false);
    const Vec3 forward = Spawn ? Spawn->forward() : object().forward();
    // The random part only adds: an Explosion_force of 2 with a randomForce of 0.5 gives a speed
    // between 2 and 2.5.
    const float speed = Explosion_force + (randomForce > 0.0f ? random().range(0.0f, randomForce) : 0.0f);
    rb->addForce(forward * speed, platform::ForceMode::VelocityChange);
    emitEvent(*this, "hole_kick", {{"index", index}, {"speed", speed}, {"name", object().name()}});
    // Comes after the last use of rb, which it sets to null.
    releaseBall();
    if (Explosion_force > 0.0f && Sfx_Shoot_Ball) playOneShot(sound_.get(), Sfx_Shoot_Ball);
    if (Toy_Exit && toyExit) toyExit->PlayAnimationNumber(AnimNunExit);
    startRoutine("I_Ball_AddForceExplosion");
}

void Hole::releaseBall() {
    // The ball is told that it is out while tmp_Ball still points to it; a ball already gone is
    // passed over.
    if (tmp_Ball)
        if (Ball* b = tmp_Ball->getComponent<Ball>()) b->OutsideHole();
    rb = nullptr;
    tmp_Ball = nullptr;
    minigameNamed_ = static_cast<bool>(Minigra);
}

platform::Routine Hole::I_Ball_AddForceExplosion() {
    // Gives the ball a tenth of a second to clear the volume. With rb already null, a contact with
    // the collider would catch it again.
    co_await platform::WaitForSeconds{0.1f};
    if (Box_Col) Box_Col->setEnabled(true);
}

void Hole::initHole() {
    // With all three flags true onUpdate returns at once, so no part can touch the ball being let
    // go.
    b_Part_1 = b_Part_2 = b_Part_3 = true;
    // The body becomes dynamic before releaseBall drops the reference, or the ball would stay
    // frozen in place.
    if (rb) rb->setKinematic(false);
    releaseBall();
    if (Box_Col) Box_Col->setEnabled(true);
}

}  // namespace playfield
