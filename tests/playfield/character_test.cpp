// The fought figure on the real physics: it appears when its mission ends,
// kicks the ball back on every hit, pays coins on each, and goes through its
// fight, hurt and die stages; dead, the ball passes where it stood.
#include <gtest/gtest.h>

#include "missions/mission_start.h"
#include "platform/events.h"
#include "platform/settings_store.h"
#include "playfield/character.h"
#include "playfield/toys.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Character;

struct CharacterTest : PlayfieldTest {
    SceneObject* figure = nullptr;   // the shown figure with its toy
    SceneObject* pirate = nullptr;   // the character's own volume
    Character* ch = nullptr;
    missions::Mission_Start* mission = nullptr;
    MessageLog* missionLog = nullptr;
    AudioSource* src = nullptr;
    std::vector<std::string> played;  // toy:number, from the toys' own events
    std::vector<std::string> stages;  // from the character's own events

    void SetUp() override {
        engine.events().setObserver([this](const nlohmann::json& e) {
            if (e["event"] == "toy_animation") played.push_back(e["toy"].get<std::string>() + ":" + e["number"].dump());
            if (e["event"] == "toy_character") stages.push_back(e["stage"].get<std::string>());
        });
        SceneObject* m = world.createObject("Mission_Pirate");
        mission = m->addComponent<missions::Mission_Start>();
        missionLog = listener("Listener");
        figure = world.createObject("Figure");
        figure->addComponent<playfield::Toys>();
        pirate = box("Pirate", Vec3(0, 0, 0), Vec3(0.6f, 0.6f, 0.3f));
        src = source(pirate);
        ch = pirate->addComponent<Character>();
        ch->Missiontoy = true;
        ch->coinstoadd = 5;
        ch->index = 12;
        ch->Parent_Manager = {&missionLog->object()};
        ch->bumperForce = 4.0f;
        ch->HitsToDefend = 2;
        ch->HitsToDie = 3;
        ch->AnimNum = 0;
        ch->GethitAnimNum = 1;
        ch->DieAnimNum = 2;
        ch->ResurectAnimNum = 3;
        ch->Toy = figure;
        ch->Misja = m;
        ch->fight = clip(0.5f, "fight");
        ch->gethit = clip(0.5f, "gethit");
        ch->die = clip(0.5f, "die");
        frame();
    }

    // A ball from below, straight at the figure at 3 units/s; true when it comes back.
    bool shoot() {
        SceneObject* b = ball(Vec3(0, 0, -1.2f));
        body(b)->setVelocity(Vec3(0, 0, 3));
        bool back = false;
        for (int i = 0; i < 120 && !back; ++i) {
            frame();
            back = body(b)->velocity().z < -1.0f;
        }
        const bool through = b->position().z > 0.5f;
        world.destroy(b);
        frame();
        EXPECT_NE(back, through);
        return back;
    }
    void missionEnds(int result = 1) {
        mission->misjawynik = result;
        frame();
    }
};

TEST_F(CharacterTest, AbsentUntilItsMissionEndsThenFightHurtDieWithCoinsOnEveryHit) {
    EXPECT_FALSE(ch->moj_Collider->enabled()) << "absent from the start";
    EXPECT_FALSE(shoot()) << "the ball passes an absent figure";

    missionEnds();
    EXPECT_EQ(mission->misjawynik, 0) << "the result is consumed";
    EXPECT_EQ(ch->wynikzmisji, 1);
    EXPECT_TRUE(ch->moj_Collider->enabled());
    EXPECT_TRUE(figure->activeSelf());
    frames(110);  // a second later it rises
    EXPECT_EQ(played, std::vector<std::string>{"Figure:3"});
    played.clear();

    struct Hit {
        const char* stage;
        int animation;
        int coins;
    };
    const Hit hits[] = {{"fight", 0, 5}, {"hurt", 1, 10}, {"die", 2, 15}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.stage);
        stages.clear();
        played.clear();
        EXPECT_TRUE(shoot()) << "kicked back like a bumper";
        EXPECT_EQ(stages, std::vector<std::string>{h.stage});
        EXPECT_EQ(played, std::vector<std::string>{"Figure:" + std::to_string(h.animation)});
        EXPECT_EQ(engine.settings().getInt("Coins"), h.coins) << "the dying hit pays too";
    }
    EXPECT_EQ(ch->Hits, 3);
    EXPECT_EQ(missionLog->count("Counter 12"), 3);
    EXPECT_FALSE(ch->moj_Collider->enabled()) << "passable at once";
    EXPECT_FALSE(shoot()) << "a fourth ball passes";
    EXPECT_EQ(engine.settings().getInt("Coins"), 15);
    frames(200);
    EXPECT_FALSE(figure->activeSelf()) << "gone 2 s after dying";

    // Set from outside, a result above 0 brings it back counting from 0.
    ch->wynikzmisji2 = 2;
    frame();
    EXPECT_EQ(ch->wynikzmisji2, 0);
    EXPECT_EQ(ch->Hits, 0);
    EXPECT_TRUE(figure->activeSelf());
    stages.clear();
    EXPECT_TRUE(shoot());
    EXPECT_EQ(stages, std::vector<std::string>{"fight"});
}

TEST_F(CharacterTest, NoCoinsUnlessAMissionToy) {
    ch->Missiontoy = false;
    engine.settings().setInt("Coins", 7);
    missionEnds();
    EXPECT_TRUE(shoot());
    EXPECT_EQ(engine.settings().getInt("Coins"), 7);
}

// A figure brought back while it is still vanishing stays: the old vanishing is dropped.
TEST_F(CharacterTest, BackBeforeItHasVanishedItStays) {
    missionEnds();
    for (int i = 0; i < 3; ++i) shoot();
    EXPECT_FALSE(ch->moj_Collider->enabled());
    frames(50);
    missionEnds(2);
    frames(300);
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_TRUE(ch->moj_Collider->enabled());
    EXPECT_TRUE(shoot());
}

// Two balls on the dying step: the second finds the figure passable and is not counted.
TEST_F(CharacterTest, TwoContactsOnTheDyingStepLeaveItPassable) {
    missionEnds();
    ch->Hits = 2;
    SceneObject* b1 = ball(Vec3(0.2f, 0, -1));
    SceneObject* b2 = ball(Vec3(-0.2f, 0, -1));
    ch->onContactBegin(contactWith(b1, Vec3(0, 0, 3), {Vec3(0, 0, 1)}));
    ch->onContactBegin(contactWith(b2, Vec3(0, 0, 3), {Vec3(0, 0, 1)}));
    EXPECT_EQ(ch->Hits, 3);
    EXPECT_FALSE(ch->moj_Collider->enabled());
    EXPECT_EQ(engine.settings().getInt("Coins"), 5);
}

}  // namespace
}  // namespace playfield_test
