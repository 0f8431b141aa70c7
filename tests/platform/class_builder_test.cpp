// Registration of operations: every signature a class may register is callable
// by name with its argument, const members included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "support/log_capture.h"

using namespace platform;

namespace {

// A lamp-like query object whose const operations only report what they see.
class Gauge : public Behaviour {
    PLATFORM_CLASS(Gauge)
public:
    // The default of 7 is not the value the first test works with; it sets 3, so a recorded "level
    // 3" can only come from the object it prepared.
    int level = 7;
    // Mutable because the const operations write their report here. The order of entries is the
    // order of calls, which the first test compares as a whole.
    mutable std::vector<std::string> seen;

    int Level() const {
        seen.push_back("level " + std::to_string(level));
        return level;
    }
    void Compare(int n) const { seen.push_back(n < level ? "below" : "not below"); }
    void Label(const std::string& s) const { seen.push_back(s + " " + std::to_string(level)); }
    // The part before co_await runs as soon as the routine is started, the rest on the next frame.
    // It reads level after resuming, so a change made in between would show.
    Routine Watch() const {
        seen.push_back("watch");
        co_await NextFrame{};
        seen.push_back("watched " + std::to_string(level));
    }
    void Raise(int by) { level += by; }
};

PLATFORM_REGISTER(Gauge) {
    b.op("Level", &Gauge::Level);
    b.op("Compare", &Gauge::Compare);
    b.op("Label", &Gauge::Label);
    b.op("Watch", &Gauge::Watch);
    b.op("Raise", &Gauge::Raise);
}

TEST(ClassBuilder, ConstOperationsAreCalledByNameOnTheRightObject) {
    Engine engine;
    SceneObject* o = engine.world().createObject("gauge");
    auto* g = o->addComponent<Gauge>();
    g->level = 3;

    const ClassInfo& info = Gauge::staticClass();
    struct Case {
        const char* op;
        ArgKind arg;
        bool routine;
    };
    const Case cases[] = {
        {"Level", ArgKind::None, false},
        {"Compare", ArgKind::Int, false},
        {"Label", ArgKind::String, false},
        {"Watch", ArgKind::None, true},
    };
    for (const Case& c : cases) {
        // Looked up by name on the class, apart from any object. The ASSERT stops the test before
        // a null op is read.
        const OpInfo* op = info.findOp(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        EXPECT_EQ(op->arg, c.arg) << c.op;
        EXPECT_EQ(op->returnsRoutine, c.routine) << c.op;
    }

    EXPECT_TRUE(g->callOperation("Level"));
    EXPECT_TRUE(g->callOperation("Compare", 2));
    // 2 < 3 records "below"; 5.0f arrives as 5, and 5 < 3 is false, so this records "not below".
    EXPECT_TRUE(g->callOperation("Compare", 5.0f));  // a float converts to the int it takes
    // Sent to the scene object, which passes it on to its component. This call gives no result to
    // check here, so the entry "lamp 3" is the proof that it arrived.
    o->sendMessage("Label", std::string("lamp"));
    EXPECT_TRUE(g->callOperation("Raise", 2));        // a non-const one changes what the const ones see
    EXPECT_TRUE(g->callOperation("Level"));
    // Six calls leave five entries because Raise records nothing; its effect is the last one, 3 +
    // 2 = 5.
    EXPECT_EQ(g->seen, (std::vector<std::string>{"level 3", "below", "not below", "lamp 3", "level 5"}));

    g->seen.clear();
    const RoutineHandle h = g->startRoutine("Watch");
    EXPECT_TRUE(h);
    EXPECT_EQ(g->seen, std::vector<std::string>{"watch"});
    // One frame carries the routine past NextFrame to its end, so the handle no longer counts as
    // running.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(g->seen, (std::vector<std::string>{"watch", "watched 5"}));
    EXPECT_FALSE(g->isRoutineRunning(h));
}

TEST(ClassBuilder, NameDeclaredTwiceKeepsTheFirstAndSaysSo) {
    testing_support::LogCapture logs;
    ClassInfo info;
    // The builder fills a local ClassInfo, so these doubled names stay out of the registered Gauge
    // class.
    ClassBuilder<Gauge> b(info);
    b.field("level", &Gauge::level).field("level", &Gauge::level);
    // The same name with two different functions: Level takes nothing and Raise an int, so the
    // argument kind tells which of them was kept.
    b.op("Level", &Gauge::Level).op("Level", &Gauge::Raise);
    ASSERT_EQ(info.fields().size(), 1u);
    ASSERT_EQ(info.ops().size(), 1u);
    EXPECT_EQ(info.findOp("Level")->arg, ArgKind::None);  // the first, not Raise(int)
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines()[0].find("field 'level' declared twice"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[1].find("operation 'Level' declared twice"), std::string::npos) << logs.lines()[1];
}

}  // namespace
