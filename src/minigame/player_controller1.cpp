/*
 * Plays the figure's run from jump to crash. Contacts with the disc set isGrounded, which a jump
 * requires; each jump adds a coin, and onUpdate derives the house and the obstacle set from the
 * coin count. Touching an obstacle schedules KillPlayer, which banks the coins, puts the figure
 * back and brings the start button up. The GameManager4 on camera1's object shows the coins,
 * shakes the camera and holds the sound switch.
 */
#include "minigame/player_controller1.h"

#include "minigame/game_manager4.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/physics2d/contact_2d.h"
#include "platform/physics2d/rigid_body_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace minigame {

namespace {
const platform::Vec2 kJumpImpulse{0.0f, 5.0f};
// Both limits are tested with ">", so the house appears at coin 11 and the second set at coin 21.
constexpr int kHouseAfter = 10;         // coins before the house stands on the disc
constexpr int kSecondStageAfter = 20;   // coins before the second obstacle set

// onUpdate calls this every frame; the comparison limits setActive to real changes. An empty
// reference is ignored.
void show(const platform::ObjectRef& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void emit(const platform::Component& self, std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& log = self.engine().events();
    if (log.wanted()) log.emit(type, fields);
}
}  // namespace

PLATFORM_REGISTER(PlayerController1) {
    b.field("isGrounded", &PlayerController1::isGrounded);
    b.field("rigidBody", &PlayerController1::rigidBody);
    b.field("coins", &PlayerController1::coins);
    b.field("jumpClip", &PlayerController1::jumpClip);
    b.field("hitClip", &PlayerController1::hitClip);
    b.field("audio", &PlayerController1::audio);
    b.field("gameover", &PlayerController1::gameover);
    b.field("player", &PlayerController1::player);
    b.field("domekk", &PlayerController1::domekk);
    b.field("kula1", &PlayerController1::kula1);
    b.field("kula2", &PlayerController1::kula2);
    b.field("Minigra", &PlayerController1::Minigra);
    b.field("Doors", &PlayerController1::Doors);
    b.field("StartButton", &PlayerController1::StartButton);
    b.field("camera1", &PlayerController1::camera1);
    b.field("jumpKeys", &PlayerController1::jumpKeys);
    b.field("menuScene", &PlayerController1::menuScene);
    b.op("OnClick", &PlayerController1::OnClick);
    b.op("KillPlayer", &PlayerController1::KillPlayer);
    b.op("SetHighCoins", &PlayerController1::SetHighCoins);
    b.op("LeaveGame", &PlayerController1::LeaveGame);
}

void PlayerController1::onStart() {
    rigidBody = object().getComponent<platform::RigidBody2D>();
    audio = object().getComponent<platform::AudioSource>();
    show(gameover, false);
    show(domekk, false);
    show(kula2, false);
    coins = 0;
    // KillPlayer restores this local pose, so it has to be taken before the figure first moves.
    startPosition_ = object().localPosition();
    startRotation_ = object().localRotation();
}

void PlayerController1::onDisable() {
    // out of the simulation the figure stands on nothing
    isGrounded = false;
}

// Looked up on each call, and null without a camera or a GameManager4 on it, so callers test the
// result.
GameManager4* PlayerController1::director() const {
    return camera1 ? camera1->object().getComponent<GameManager4>() : nullptr;
}

bool PlayerController1::soundOn() const {
    const GameManager4* gm = director();
    return gm && gm->isMusicOn == 1;
}

void PlayerController1::OnClick() { jump(); }

void PlayerController1::jump() {
    // A press in the air does nothing and earns no coin.
    if (!isGrounded) return;
    if (rigidBody) rigidBody->addImpulse(kJumpImpulse);
    ++coins;
    if (GameManager4* gm = director()) gm->SetCoins(coins);
    if (soundOn() && audio && jumpClip) audio->playOneShot(jumpClip);
    emit(*this, "minigame_jump", {{"coins", coins}});
}

void PlayerController1::onUpdate() {
    for (const std::string& k : jumpKeys)
        if (input().getKeyDown(k)) {
            // One jump a frame, even when two of the keys go down together.
            jump();
            break;
        }
    if (input().getKeyDown("m")) LeaveGame();
    // Worked out afresh from coins, so the reset to 0 in KillPlayer also takes back the house and
    // the second stage.
    show(domekk, coins > kHouseAfter);
    const bool secondStage = coins > kSecondStageAfter;
    show(kula2, secondStage);
    show(kula1, !secondStage);
}

void PlayerController1::onContactBegin2D(const platform::Contact2D& contact) {
    const std::string& name = contact.object->name();
    // Objects are told apart by name alone; renaming one in the scene changes what touching it
    // does.
    if (name == "CircleObject") {
        isGrounded = true;
    } else if (name == "SquareObject" || name == "domek") {
        if (soundOn() && audio && hitClip) audio->playOneShot(hitClip);
        if (GameManager4* gm = director()) gm->ShakeCamera();
        emit(*this, "minigame_crash", {{"coins", coins}, {"obstacle", name}});
        // The run ends after the hit clip's length, because KillPlayer hides the mini-game. The
        // wait is the same with the sound off; without a clip the delay is 0.
        invoke("KillPlayer", hitClip ? hitClip->length() : 0.0f);
    }
}

void PlayerController1::onContactEnd2D(const platform::Contact2D& contact) {
    if (contact.object->name() == "CircleObject") isGrounded = false;
}

// Adds to the stored sum: 40 stored and 12 earned give 52. coins is left as it is, so a second
// call would add the same coins again.
void PlayerController1::SetHighCoins() {
    const int total = settings().getInt("Coins", 0) + coins;
    settings().setInt("Coins", total);
    emit(*this, "minigame_coins_banked", {{"coins", coins}, {"total", total}});
}

void PlayerController1::KillPlayer() {
    // Has to come before coins is cleared, or 0 would be banked.
    SetHighCoins();
    show(Doors, true);
    coins = 0;
    if (GameManager4* gm = director()) gm->SetCoins(0);
    show(player, false);
    // the next run starts from where this one did
    object().setLocalPosition(startPosition_);
    object().setLocalRotation(startRotation_);
    show(StartButton, true);
    show(Minigra, false);
    // Sent last, when the coins are banked and the figure is reset; without a Minigra the name is
    // empty.
    emit(*this, "minigame_end", {{"name", Minigra ? Minigra->name() : std::string()}});
}

// SetHighCoins is not called here, so leaving in mid-run does not bank that run's coins.
void PlayerController1::LeaveGame() { engine().scenes().loadScene(menuScene); }

}  // namespace minigame
