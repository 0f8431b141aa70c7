// The first table's display: the panel at its corner in landscape and near the
// top in portrait, each display animation template a working copy that ends on
// the display, and a game start clearing whatever animation still runs.
#include <string>

#include "cameras/camera_smooth_follow.h"
#include "missions/anim_on_lcd.h"
#include "missions/lcd_screen.h"
#include "platform/animation/animator.h"
#include "platform/scene/template.h"
#include "platform/ui/rect_transform.h"
#include "table1/table1_fixture.h"

namespace {

using namespace table1_test;

const char* const kAnimations[] = {"drop_targets", "lit_word", "bumpers", "spinner", "hole",
                                   "hurry",        "multiball", "skillshot", "kickback"};

TEST(Table1Display, PanelSitsAtItsCornerInLandscapeAndAtTheTopInPortrait) {
    Table1 t;
    platform::SceneObject* panel = t.object("Display_Panel");
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->getComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    auto* screen = t.object("LCD_Screen")->getComponent<missions::LCD_Screen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lCD_Screen.get(), panel);
    // 14 units from the top-left corner at 1280 x 720, as the lines were laid out.
    const platform::Rect landscape = platform::screenRectOf(*panel);
    EXPECT_NEAR(landscape.min.x, 14.0f, 0.5f);
    EXPECT_NEAR(landscape.max().y, 720.0f - 14.0f, 0.5f);
    EXPECT_NE(t.object("txt_Score"), nullptr);

    if (auto* pivot = t.object("Pivot_Cam"))  // a whole-table view shows the panel in portrait
        pivot->getComponent<cameras::CameraSmoothFollow>()->LastCam = 3;
    t.engine.input().setScreenSize(720, 1280);
    t.step();
    ASSERT_TRUE(panel->activeInHierarchy());
    const platform::Rect portrait = platform::screenRectOf(*panel);
    EXPECT_NEAR(portrait.center().x, 360.0f, 0.5f);
    EXPECT_NEAR(portrait.max().y, 0.94f * 1280.0f, 0.5f);
    EXPECT_LE(portrait.max().x, 720.0f);
}

TEST(Table1Display, EveryAnimationTemplateEndsOnTheDisplayAndGameStartClearsThem) {
    Table1 t;
    platform::SceneObject* content = t.object("LCD_Content");
    ASSERT_NE(content, nullptr);
    for (const char* name : kAnimations) {
        SCOPED_TRACE(name);
        std::string error;
        auto tmpl = t.engine.assets().get<platform::Template>(std::string("templates/dmd_") + name + ".json", error);
        ASSERT_TRUE(tmpl) << error;
        platform::SceneObject* anim = tmpl->instantiate(t.engine.world());
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->tag(), "Led_animation");
        EXPECT_NE(anim->getComponent<missions::Anim_On_LCD>(), nullptr);
        auto* animator = anim->getComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->controller);
        t.step();
        EXPECT_EQ(anim->parent(), content);
    }
    EXPECT_EQ(t.engine.world().findAllWithTag("Led_animation").size(), std::size(kAnimations));
    t.startGame();
    EXPECT_TRUE(t.engine.world().findAllWithTag("Led_animation").empty());
}

}  // namespace
