// Every scoring element of the first table, hit by a thrown ball: it scores
// its own points and sends its hit report with its own number. And the road of
// one ball ends: the drain takes it and the next ball comes after the ball-out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/events.h"
#include "platform/settings_store.h"
#include "playfield/bumper.h"
#include "playfield/rollovers.h"
#include "playfield/switch_mech.h"
#include "playfield/target.h"
#include "table1_fixture.h"

namespace table1_test {
namespace {

// Stands in for the missions the elements report to.
class HitListener : public platform::Behaviour {
    PLATFORM_CLASS(HitListener)
public:
    std::vector<int> hits;
    void Counter(int index) { hits.push_back(index); }
};

PLATFORM_REGISTER(HitListener) { b.op("Counter", &HitListener::Counter); }

struct Hit {
    bool reported = false;
    bool scored = false;
};

// Throws balls at `element` from eight sides in turn until one hit is reported.
template <class T>
Hit throwAt(Table1& t, T& element) {
    platform::SceneObject* listenerObject = t.engine.world().createObject("Mission_Listener");
    auto* listener = listenerObject->addComponent<HitListener>();
    element.Parent_Manager.push_back(listenerObject);
    std::vector<int> points;
    t.engine.events().setObserver([&](const nlohmann::json& e) {
        if (e["event"] == "score") points.push_back(e["points"].get<int>());
    });
    Hit hit;
    const Vec3 p = t.toTable(element.object().position());
    for (int side = 0; side < 8 && !hit.reported; ++side) {
        const float a = static_cast<float>(side) * 0.785398f;
        const Vec3 d(std::sin(a), 0.0f, std::cos(a));
        for (float reach : {0.45f, 0.7f}) {
            if (hit.reported) break;
            // Keep the start on the playfield.
            const float x = std::clamp(p.x + d.x * reach, -2.3f, 2.3f), z = std::clamp(p.z + d.z * reach, -4.3f, 4.7f);
            listener->hits.clear();
            points.clear();
            const platform::ObjectRef b = t.ball(x, z, -d * 6.0f);
            for (int i = 0; i < 400 && listener->hits.empty() && t.alive(b); ++i) t.step();
            hit.reported = !listener->hits.empty() && listener->hits.front() == element.index;
            for (int pts : points) hit.scored = hit.scored || pts == element.Points;
            if (t.alive(b)) t.engine.world().destroy(b.get());
            t.step();
        }
    }
    t.engine.events().setObserver(nullptr);
    element.Parent_Manager.pop_back();
    return hit;
}

template <class T>
void expectEveryElementScores(const char* kind) {
    Table1 probe;
    const size_t count = probe.engine.world().findComponents<T>().size();
    ASSERT_GT(count, 0u) << "the table has no " << kind;
    for (size_t i = 0; i < count; ++i) {
        Table1 t;
        // The kickback power-up keeps the kickback's kicker raised, so it can be hit too.
        t.engine.settings().setInt("Kickback", 1);
        t.step();
        t.startGame();
        T* element = t.engine.world().findComponents<T>()[i];
        SCOPED_TRACE(std::string(kind) + " " + element->object().name());
        const Hit hit = throwAt(t, *element);
        EXPECT_TRUE(hit.reported) << "no hit report with index " << element->index;
        EXPECT_TRUE(hit.scored) << "no score of " << element->Points << " points";
    }
}

TEST(Table1Scoring, EveryBumperScoresAndReports) { expectEveryElementScores<playfield::Bumper_js>("bumper"); }
TEST(Table1Scoring, EverySlingshotScoresAndReports) { expectEveryElementScores<playfield::Slingshot>("slingshot"); }
TEST(Table1Scoring, EveryTargetScoresAndReports) { expectEveryElementScores<playfield::Target>("target"); }
TEST(Table1Scoring, EveryRolloverScoresAndReports) { expectEveryElementScores<playfield::Rollovers>("rollover"); }
TEST(Table1Scoring, EverySwitchScoresAndReports) { expectEveryElementScores<playfield::switchMech>("switch"); }

TEST(Table1Drain, TheDrainEndsTheBallAndTheNextIsServedAfterTheBallOut) {
    Table1 t;
    const platform::ObjectRef served = t.startGame();
    ASSERT_TRUE(served);
    t.engine.world().destroy(served.get());  // out of the shooter lane, as if in play
    t.gm->Number_Of_Ball_On_Board = 0;
    const platform::ObjectRef b = t.ball(0.0f, -3.5f, Vec3(0.0f, 0.0f, -3.0f));  // down the middle, between the bats
    t.gm->Number_Of_Ball_On_Board = 1;
    int frames = 0;
    while (t.alive(b) && frames < 2000) {
        t.step();
        ++frames;
    }
    ASSERT_FALSE(t.alive(b)) << "the drain took the ball";
    EXPECT_EQ(t.gm->tmp_Life, t.gm->Life - 1);
    EXPECT_EQ(t.gm->Ball_num, 1);
    EXPECT_TRUE(t.engine.world().findAllWithTag("Ball").empty()) << "no ball during the ball-out phases";
    const float ballOut = t.gm->ballOut.Time_Ballout_Part_1_BallOut + t.gm->ballOut.Time_Ballout_Part_2_Bonus +
                          t.gm->ballOut.Time_Ballout_Part_3_TotalScore;
    t.seconds(ballOut - 0.1f);
    EXPECT_TRUE(t.engine.world().findAllWithTag("Ball").empty());
    t.seconds(0.2f);
    EXPECT_EQ(t.engine.world().findAllWithTag("Ball").size(), 1u) << "the next ball waits on the plunger";
    EXPECT_TRUE(t.gm->b_Game);
}

// The default keys and a game controller both play the table (it reads the
// named buttons of the input configuration, which bind both).
TEST(Table1Controls, KeysAndControllerButtonsRaiseTheBatsAndStartTheGame) {
    struct Case {
        const char* start;
        const char* leftBat;
        const char* rightBat;
    } cases[] = {{"return", "left shift", "right shift"}, {"gamepad a", "gamepad leftshoulder", "gamepad rightshoulder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Table1 t;
        t.tap(c.start);
        t.step(2);
        EXPECT_TRUE(t.gm->b_Game);
        t.seconds(0.5f);
        for (auto [key, bat] : {std::pair{c.leftBat, "Flipper_Left"}, std::pair{c.rightBat, "Flipper_Right"}}) {
            t.key(key, true);
            t.seconds(0.1f);
            EXPECT_GT(std::abs(t.hinge(bat)->angle()), 30.0f) << key;
            t.key(key, false);
            t.seconds(0.3f);
            EXPECT_LT(std::abs(t.hinge(bat)->angle()), 10.0f) << key;
        }
    }
}

}  // namespace
}  // namespace table1_test
