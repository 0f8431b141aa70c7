// Small pieces every playfield element shares: the hit report to the missions,
// the score path through the table's manager, and telling a ball apart.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arg.h"
#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
class Component;
class SceneObject;
class World;
}  // namespace platform

namespace table {
class Manager_Game;
}

namespace playfield {

// Sane values of the speeds in scene data. A part moving at a negative speed runs
// away from where it is sent for ever, and at 0 it never gets there; a kick below
// 0 drives the ball into its own kicker, a hole's back into the hole.
constexpr platform::FieldRange kPartSpeed{0.001, 1000.0};  // units a second
constexpr platform::FieldRange kKickSpeed{0.0, 100.0};     // a velocity change in units a second

// The scene fields of every element that reports a hit and scores: who hears
// of it (`functionToCall(index)` to each of `Parent_Manager`), its hit sound
// and its points.
struct ScoringElement {
    int index = 0;
    std::vector<platform::ObjectRef> Parent_Manager;
    std::string functionToCall = "Counter";
    std::shared_ptr<platform::AudioClip> Sfx_Hit;
    platform::Ref<platform::AudioSource> sound_;
    int Points = 1000;
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<table::Manager_Game> gameManager;
};

// The table's manager (by the name "Manager_Game") and the element's own audio
// source, before the first frame.
template <class T>
void findManager(T& self) {
    self.obj_Game_Manager = self.find("Manager_Game");
    self.gameManager = self.obj_Game_Manager ? self.obj_Game_Manager->template getComponent<table::Manager_Game>()
                                             : nullptr;
    self.sound_ = self.object().template getComponent<platform::AudioSource>();
}

// Sends `functionToCall(index)` to every listener, in order; empty entries are skipped.
void sendHitReport(const std::vector<platform::ObjectRef>& listeners, const std::string& functionToCall, int index);

// One bonus hit and the element's points, when the table has its manager.
void countAndScore(const platform::ObjectRef& managerObject, const platform::Ref<table::Manager_Game>& manager,
                   int points);

// A notable event for headless runs with --events, printed only when someone listens.
void emitEvent(const platform::Component& self, std::string_view type, const nlohmann::json& fields);

// Sends a message to `target` when it is set (the skillshot mission).
void sendTo(const platform::ObjectRef& target, std::string_view operation);
// Sends a message to the object of `component` when it is set, so that every
// behaviour of the object hears it (the camera requests of the plunger).
void sendTo(const platform::Component* component, std::string_view operation);

// The scene object that stands for a collider: its body's object, else its own.
platform::SceneObject* ownerOf(platform::Collider& collider);
// The tag every ball carries.
inline constexpr std::string_view kBallTag = "Ball";
bool isBall(const platform::SceneObject* object);

// A ray of 100 units from the main camera through a screen point hits one of
// the plunger's touch areas ("Mobile_Collider", "Mobile_Collider_zl").
bool hitsPlungerTouchArea(platform::World& world, const platform::Vec2& screen);

// A one-shot on `source` when both exist.
void playOneShot(platform::AudioSource* source, const std::shared_ptr<platform::AudioClip>& clip, float volume = 1.0f);
bool isSilent(const platform::AudioSource* source);

}  // namespace playfield
