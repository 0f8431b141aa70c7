// Display animations as the first table ships them: a mission copies a
// template, the copy moves onto the display content, plays its pictures, stops
// with the game pause, and removes itself at its end; a new one cuts it short.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission_table.h"
#include "missions/anim_on_lcd.h"
#include "platform/animation/animator.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace missions_test {

using missions::Anim_On_LCD;
using missions::Mission_Start;

namespace {

// Records the failure message a display animation may send.
class FailProbe : public platform::Behaviour {
    PLATFORM_CLASS(FailProbe)
public:
    int fails = 0;
    void Mission_Fail() { ++fails; }
};

// Twelve pictures take 12 * 0.2 = 2.4 s, and holding the last one adds 0.2 s.
constexpr float kLength = 2.6f;  // twelve pictures of 0.2 s, and the last one held

// A mission table with a display added: a canvas, a panel under it, and the content object that
// running animations move onto. The mission gets two templates, so index 0 plays the bumpers
// animation and index 1 the spinner.
struct DisplayTable : MissionTable {
    DisplayTable() {
        auto* canvas = world.createObject("Display_Canvas");
        canvas->addComponent<platform::Canvas>();
        auto* panel = world.createObject("Display_Panel", canvas);
        panel->addComponent<platform::RectTransform>();
        content = world.createObject("LCD_Content", panel);
        content->addComponent<platform::RectTransform>()->stretch();
        mission = MissionTable::mission(1, [&](Mission_Start& m) {
            for (const char* name : {"bumpers", "spinner"}) {
                std::string error;
                auto t = engine.assets().get<platform::Template>(std::string("templates/dmd_") + name + ".json", error);
                EXPECT_TRUE(t) << error;
                m.obj_Anim_On_Led_Display.push_back(t);
            }
        });
    }
    // Searches the world by tag and not below the content object, so a copy is found before it has
    // moved onto the display as well.
    std::vector<platform::SceneObject*> running() const { return world.findAllWithTag("Led_animation"); }
    // The picture showing, by its child's name ("" when none or several).
    static std::string showing(platform::SceneObject* anim) {
        std::string shown;
        int count = 0;
        for (platform::SceneObject* child : anim->children())
            if (child->activeSelf()) {
                shown = child->name();
                ++count;
            }
        return count == 1 ? shown : std::string();
    }

    platform::SceneObject* content = nullptr;
    Mission_Start* mission = nullptr;
};

}  // namespace

// Makes Mission_Fail reachable by message name, which is how the animation reports a failure to an
// object whose class it does not know.
PLATFORM_REGISTER(FailProbe) { b.op("Mission_Fail", &FailProbe::Mission_Fail); }

TEST(DisplayAnimation, MovesOntoTheDisplayPlaysItsPicturesAndEndsItself) {
    DisplayTable t;
    t.start();
    t.mission->Play_LCD_Screen_Animation(0);
    auto anims = t.running();
    ASSERT_EQ(anims.size(), 1u);
    platform::SceneObject* anim = anims[0];
    EXPECT_EQ(anim->name(), "LCD_Anim_bumpers");
    ASSERT_TRUE(anim->getComponent<Anim_On_LCD>());
    // The copy exists right after the call, but it needs a frame to move under the content object
    // and show its first picture.
    t.frame();
    EXPECT_EQ(anim->parent(), t.content);
    EXPECT_EQ(DisplayTable::showing(anim), "Frame_0");
    std::vector<std::string> order;
    // At 0.2 s a picture, 0.8 s covers four pictures and reaches the first one again. Only changes
    // are recorded, so the number of frames per picture does not matter.
    for (float s = 0; s < 0.8f; s += MissionTable::dt) {
        t.frame();
        const std::string now = DisplayTable::showing(anim);
        if (order.empty() || order.back() != now) order.push_back(now);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Frame_0", "Frame_1", "Frame_2", "Frame_3", "Frame_0"}));
    // Together with the 0.8 s above this makes up the full length, after which the animation must
    // have removed itself.
    t.seconds(kLength - 0.8f);
    EXPECT_TRUE(t.running().empty());
}

TEST(DisplayAnimation, GamePauseFreezesItWhereItStands) {
    DisplayTable t;
    t.start();
    t.mission->Play_LCD_Screen_Animation(0);
    // Half a second falls inside the third picture, away from both the start and the end of the
    // animation.
    t.seconds(0.5f);
    platform::SceneObject* anim = t.running().at(0);
    const std::string before = DisplayTable::showing(anim);
    // The same call pauses and resumes: the first sets the animator's speed to 0, and the second,
    // further down, lets it go on.
    anim->getComponent<Anim_On_LCD>()->Pause_Anim();
    EXPECT_EQ(anim->getComponent<platform::Animator>()->speed, 0.0f);
    // Twice the whole length passes, so an animation whose time kept running would be gone by now.
    t.seconds(kLength * 2);
    ASSERT_EQ(t.running().size(), 1u);
    EXPECT_EQ(DisplayTable::showing(anim), before);
    anim->getComponent<Anim_On_LCD>()->Pause_Anim();
    // About 2.1 s were left when it was paused, so one full length is enough for it to finish.
    t.seconds(kLength);
    EXPECT_TRUE(t.running().empty());
}

TEST(DisplayAnimation, ANewOneCutsTheRunningOneShort) {
    DisplayTable t;
    t.start();
    t.mission->Play_LCD_Screen_Animation(0);
    // The first animation is 1.0 s into its 2.6 s, so it can only be gone below because the second
    // one replaced it.
    t.seconds(1.0f);
    t.mission->Play_LCD_Screen_Animation(1);
    t.frame();
    auto anims = t.running();
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0]->name(), "LCD_Anim_spinner");
    EXPECT_EQ(DisplayTable::showing(anims[0]), "Frame_0");  // from its start
}

TEST(DisplayAnimation, WithoutDisplayContentItStaysWhereItWasMade) {
    MissionTable t;
    std::string error;
    auto tmpl = t.engine.assets().get<platform::Template>("templates/dmd_kickback.json", error);
    ASSERT_TRUE(tmpl) << error;
    // Made directly from the template and without a parent, in a table that has no display
    // content. Finding no place to move to must leave it at the top level.
    platform::SceneObject* anim = tmpl->instantiate(t.world);
    t.frame();
    EXPECT_EQ(anim->parent(), nullptr);
}

TEST(DisplayAnimation, FailureMessageReachesItsManagerOnlyWhenOneIsSet) {
    MissionTable t;
    auto* anim = t.world.createObject("anim")->addComponent<Anim_On_LCD>();
    // With obj_Manager unset this call has to do nothing, and the total of 1 at the end shows that
    // it reached no one.
    anim->Mission_End_Fail();  // nobody to tell
    auto* probe = t.world.createObject("mission")->addComponent<FailProbe>();
    anim->obj_Manager = &probe->object();
    anim->Mission_End_Fail();
    EXPECT_EQ(probe->fails, 1);
}

}  // namespace missions_test
