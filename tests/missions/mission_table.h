// A small table made in code for the mission tests: a recording game manager
// (score, info texts, timer line, lamp sequences, modes and the mission pause
// as the real one does them), playfield elements of every kind, lamps, and
// missions configured per test. Hits are reported as the playfield does: the
// message "Counter" with the element's index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lamps/change_sprite_renderer.h"
#include "lamps/manager_led_animation.h"
#include "missions/mission_index.h"
#include "missions/mission_start.h"
#include "missions/mission_texts.h"
#include "missions/pause_mission.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/settings_store.h"
#include "platform/world.h"
#include "playfield/bumper.h"
#include "playfield/playfield_common.h"
#include "playfield/target.h"
#include "table/game_manager.h"

namespace missions_test {

// Records what missions ask of the manager; the modes follow the manager's rules
// (multiplier x2 .. x10, then x12 and a super bonus per award).
class RecordingManager : public table::GameManager {
    PLATFORM_CLASS(RecordingManager)
public:
    int score = 0;
    std::vector<std::string> infos;   // every info text, in order
    std::vector<float> infoSeconds;
    std::vector<std::string> timer;   // every write to the timer line
    std::vector<int> sequences;       // table lamp sequences played
    bool extraBall = false;
    bool saver = false;
    int saverSeconds = 0;
    int multiplier = 1;
    int superBonus = 1000000;
    std::vector<std::pair<int, int>> multiballs;  // (mission, balls)
    int afterMultiball = 0;
    std::vector<int> pauseModes;  // the mission kept running each time
    int stops = 0;
    platform::ObjectRef skillshotMission;

    std::string lastInfo() const { return infos.empty() ? std::string() : infos.back(); }

    void Add_Score(int addScore) override { score += addScore; }
    void Add_Info_To_Array(std::string inf, float Timer) override {
        infos.push_back(std::move(inf));
        infoSeconds.push_back(Timer);
    }
    void Add_Info_To_Timer(std::string inf) override { timer.push_back(std::move(inf)); }
    void PlayMultiLeds(int Seq_Num) override { sequences.push_back(Seq_Num); }
    void checkGlobalAnimationEnded() override {}
    int HowManyAnimation() const override { return 0; }
    bool ExtraBall_State() const override { return extraBall; }
    bool Ball_Saver_State() const override { return saver; }
    int F_return_multiplier() const override { return multiplier; }
    int F_return_Mulitplier_SuperBonus() const override { return superBonus; }
    void F_Mode_Ball_Saver_On(int value) override {
        saver = true;
        saverSeconds = value;
    }
    void F_Mode_ExtraBall() override { extraBall = true; }
    void F_Multiplier() override {
        if (multiplier == 1) multiplier = 2;
        else if (multiplier <= 9) multiplier += 2;
        else {
            if (multiplier == 10) multiplier = 12;
            score += superBonus;
        }
    }
    void F_Mission_MultiBall(int index_Info, int nbr_of_Ball) override { multiballs.emplace_back(index_Info, nbr_of_Ball); }
    void InitObjAfterMultiball() override { ++afterMultiball; }
    void F_Init_Skillshot_Mission(platform::ObjectRef obj) override { skillshotMission = obj; }
    void Start_Pause_Mode(int KeepAlive) override {
        pauseModes.push_back(KeepAlive);
        for (platform::SceneObject* o : findAllWithTag("Missions")) {
            auto* index = o->getComponent<missions::MissionIndex>();
            auto* pause = o->getComponent<missions::Pause_Mission>();
            if (pause && (!index || index->mission_Index != KeepAlive)) pause->Start_Pause_Mission();
        }
    }
    void Stop_Pause_Mode() override {
        ++stops;
        forEachTagged<missions::Pause_Mission>("Missions", [](auto& p) { p.Stop_Pause_Mission(); });
    }
};

// A spinner or hole as a mission sees it: a scoring element with an index.
class CountingElement : public platform::Behaviour, public playfield::ScoringElement {
    PLATFORM_CLASS(CountingElement)
};

// Records the toy animations a mission asks for.
class ToyProbe : public platform::Behaviour {
    PLATFORM_CLASS(ToyProbe)
public:
    std::vector<int> played;
    void PlayAnimationNumber(int n) { played.push_back(n); }
};

class MissionTable {
public:
    static constexpr float dt = 1.0f / 16.0f;  // exact in binary: timers land on 0

    MissionTable() {
        managerObject = world.createObject("Manager_Game");
        gm = managerObject->addComponent<RecordingManager>();
    }

    // ---- elements (each gets its own object)
    platform::SceneObject* target(int index, const std::string& name = "target") {
        auto* o = world.createObject(name + std::to_string(index));
        o->addComponent<playfield::Target>()->index = index;
        return o;
    }
    platform::SceneObject* rollover(int index) {
        auto* o = world.createObject("rollover" + std::to_string(index));
        o->addComponent<playfield::Rollovers>()->index = index;
        return o;
    }
    platform::SceneObject* bumper(int index) {
        auto* o = world.createObject("bumper" + std::to_string(index));
        o->addComponent<playfield::Bumper_js>()->index = index;
        return o;
    }
    platform::SceneObject* counting(int index) {
        auto* o = world.createObject("spinner" + std::to_string(index));
        o->addComponent<CountingElement>()->index = index;
        return o;
    }
    std::vector<platform::SceneObject*> lamps(int n, const std::string& prefix = "led") {
        std::vector<platform::SceneObject*> out;
        for (int i = 0; i < n; ++i) {
            auto* o = world.createObject(prefix + std::to_string(i));
            o->addComponent<lamps::ChangeSpriteRenderer>();
            out.push_back(o);
        }
        return out;
    }
    static std::vector<platform::ObjectRef> refs(const std::vector<platform::SceneObject*>& objects) {
        return {objects.begin(), objects.end()};
    }

    // A mission object with its five parts; `configure` sets its scene data.
    missions::Mission_Start* mission(int number, const std::function<void(missions::Mission_Start&)>& configure) {
        world.beginCreationBatch();
        auto* o = world.createObject("Mission" + std::to_string(number));
        o->setTag("Missions");
        auto* m = o->addComponent<missions::Mission_Start>();
        o->addComponent<missions::MissionIndex>()->mission_Index = number;
        o->addComponent<missions::Pause_Mission>();
        auto* leds = o->addComponent<lamps::Manager_Led_Animation>();
        leds->b_Mission = true;
        o->addComponent<platform::AudioSource>()->playOnAwake = false;
        m->Mission_Txt_name = "M" + std::to_string(number);
        configure(*m);
        world.endCreationBatch();
        all.push_back(m);
        return m;
    }

    // The first frame, then the game start as the manager sends it.
    void start() {
        frame();
        for (auto* m : all) {
            m->object().sendMessage("Mission_Intialisation_StartGame");
            m->object().sendMessage("InitLedMission");
        }
        gm->Stop_Pause_Mode();
    }
    void frame() { engine.runFrame(dt); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / dt + 0.5f); ++i) frame();
    }
    static void hit(missions::Mission_Start* m, int index) { m->object().sendMessage("Counter", index); }

    static bool lit(platform::SceneObject* lamp) {
        return lamp->getComponent<lamps::ChangeSpriteRenderer>()->showsLitLook();
    }
    static std::string looks(const std::vector<platform::SceneObject*>& lamps) {
        std::string s;
        for (auto* l : lamps) s += lit(l) ? '1' : '0';
        return s;
    }
    static bool raised(platform::SceneObject* t) {
        auto* target = t->getComponent<playfield::Target>();
        return target->target == target->ActivatePosY;
    }

    platform::Engine engine;
    platform::World& world = engine.world();
    platform::SceneObject* managerObject = nullptr;
    RecordingManager* gm = nullptr;
    std::vector<missions::Mission_Start*> all;
};

}  // namespace missions_test
