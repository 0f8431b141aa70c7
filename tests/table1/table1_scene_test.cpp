// The first table's scene file holds what the game's behaviours look for by
// name, tag and field, so a table edit that breaks a link shows up here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lamps/blink.h"
#include "lamps/change_sprite_renderer.h"
#include "lamps/manager_led_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "playfield/bumper.h"
#include "playfield/flippers.h"
#include "playfield/plunger_ball_detector.h"
#include "playfield/spring_launcher.h"
#include "table/manager_input_setting.h"
#include "table/pinball_trigger_for_ball.h"
#include "table1/table1_fixture.h"

namespace {

using namespace table1_test;

TEST(Table1Scene, TheManagerObjectCarriesTheCoreAndItsLinks) {
    Table1 t;
    ASSERT_NE(t.manager, nullptr);
    ASSERT_NE(t.gm, nullptr);
    EXPECT_NE(t.manager->getComponent<table::Manager_Input_Setting>(), nullptr);
    EXPECT_NE(t.manager->getComponent<lamps::Blink>(), nullptr);
    EXPECT_NE(t.manager->getComponent<platform::AudioSource>(), nullptr);
    ASSERT_EQ(t.gm->display.Txt_Game.size(), 17u);
    for (size_t i = 0; i < t.gm->display.Txt_Game.size(); ++i) {
        if (i == 2) continue;  // the score prefix may be empty
        EXPECT_FALSE(t.gm->display.Txt_Game[i].empty()) << "text " << i;
    }
    EXPECT_TRUE(t.gm->ball);
    EXPECT_EQ(t.gm->spawnBall.get(), t.object("Plunger_Spawn"));
    // The display lines, found by name before the first frame, in the dot-matrix style.
    for (const char* name : {"txt_Score", "txt_Ball", "txt_Timer"}) {
        platform::SceneObject* o = t.object(name);
        ASSERT_NE(o, nullptr) << name;
        auto* text = o->getComponent<platform::Text>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_TRUE(text->dotMatrix) << name;
    }
    EXPECT_EQ(t.gm->display.Gui_Txt_Score.get(), t.object("txt_Score")->getComponent<platform::Text>());
    EXPECT_EQ(t.gm->display.Gui_Txt_Score->text, t.gm->display.Txt_Game[15]);
    // Mode lamps.
    EXPECT_TRUE(t.gm->led_ExtraBall);
    EXPECT_TRUE(t.gm->ballSaver.led_Ball_Saver_Renderer);
    ASSERT_EQ(t.gm->bonus.led_Multiplier_Renderer.size(), 5u);
    for (const auto& lamp : t.gm->bonus.led_Multiplier_Renderer) EXPECT_TRUE(lamp);
}

TEST(Table1Scene, PlayfieldPartsAreWhereTheBehavioursLookForThem) {
    Table1 t;
    platform::World& w = t.engine.world();
    platform::SceneObject* camera = t.object("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_NE(camera->getComponent<platform::Camera>(), nullptr);

    int left = 0, right = 0;
    for (platform::SceneObject* o : w.findAllWithTag("Flipper")) {
        auto* f = o->getComponent<playfield::Flippers>();
        ASSERT_NE(f, nullptr) << o->name();
        EXPECT_NE(o->getComponent<platform::HingeJoint>(), nullptr) << o->name();
        EXPECT_TRUE(f->Sfx_Flipper) << o->name();
        EXPECT_EQ(o->layer(), 9) << o->name();
        left += f->b_Flipper_Left;
        right += f->b_Flipper_Right;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    // Bats on layer 9 touch only balls: not the floor, the walls or the kickers.
    for (int other : {0, 8, 10, 11, 12, 13}) EXPECT_TRUE(t.engine.physics().layersIgnored(9, other)) << other;
    EXPECT_FALSE(t.engine.physics().layersIgnored(9, 14));

    auto plungers = w.findAllWithTag("Plunger");
    ASSERT_EQ(plungers.size(), 1u);
    auto* launcher = plungers.front()->getComponent<playfield::Spring_Launcher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(plungers.front()->localPosition(), platform::Vec3(0.0f)) << "the rod rests at local z 0";
    EXPECT_TRUE(launcher->Sfx_Pull);
    EXPECT_TRUE(launcher->Sfx_Kick);
    // The wide touch area is hidden while no ball waits, so it is reached through the plunger.
    ASSERT_TRUE(launcher->Mobile_Collider_zl);
    EXPECT_EQ(launcher->Mobile_Collider_zl->name(), "Mobile_Collider_zl");
    EXPECT_NE(launcher->Mobile_Collider_zl->getComponent<platform::Collider>(), nullptr);
    auto* detector = t.object("Plunger_Ball_Detector")->getComponent<playfield::Plunger_Ball_Detector>();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->obj_Spring.get(), plungers.front());
    ASSERT_NE(t.object("Mobile_Collider"), nullptr);
    EXPECT_NE(t.object("Mobile_Collider")->getComponent<platform::Collider>(), nullptr);
    EXPECT_EQ(w.findComponents<table::Pinball_TriggerForBall>().size(), 1u);

    // Every bumper sounds and lights: the three and the kickback's kicker.
    auto bumpers = w.findComponents<playfield::Bumper_js>();
    EXPECT_EQ(bumpers.size(), 4u);
    for (auto* b : bumpers) {
        EXPECT_TRUE(b->Sfx_Hit) << b->object().name();
        EXPECT_TRUE(b->Led_Renderer) << b->object().name();
    }
}

// A touch on either plunger touch area reaches it through the camera: nothing of
// the table (the lid, trigger volumes) lies in front of it.
TEST(Table1Scene, TouchesOnThePlungerAreasHitThem) {
    Table1 t;
    t.engine.input().setScreenSize(1280, 720);
    t.startGame();
    t.seconds(1.5f);  // the ball waits on the plunger, so the wide area is shown
    auto* camera = t.object("Main Camera")->getComponent<platform::Camera>();
    for (const char* name : {"Mobile_Collider", "Mobile_Collider_zl"}) {
        platform::SceneObject* area = t.object(name);
        ASSERT_NE(area, nullptr) << name;
        const Vec3 screen = camera->worldToScreenPoint(area->position());
        EXPECT_GT(screen.x, 0.0f) << name;
        EXPECT_LT(screen.x, 1280.0f) << name;
        EXPECT_GT(screen.y, 0.0f) << name;
        EXPECT_LT(screen.y, 720.0f) << name;
        platform::RaycastHit hit;
        ASSERT_TRUE(t.engine.physics().raycast(camera->screenPointToRay(screen), 100.0f, hit, platform::kAllLayers, true))
            << name;
        EXPECT_EQ(hit.collider->object().name(), name);
    }
}

TEST(Table1Scene, LampGroupsHoldLampsWithSomethingToGlow) {
    Table1 t;
    auto groups = t.engine.world().findAllWithTag("Leds_Groups");
    EXPECT_GE(groups.size(), 3u);
    for (platform::SceneObject* g : groups) {
        auto* anim = g->getComponent<lamps::Manager_Led_Animation>();
        ASSERT_NE(anim, nullptr) << g->name();
        ASSERT_FALSE(anim->obj_Led.empty()) << g->name();
        for (const auto& lamp : anim->obj_Led) {
            ASSERT_TRUE(lamp) << g->name();
            EXPECT_NE(lamp->getComponent<lamps::ChangeSpriteRenderer>(), nullptr) << lamp->name();
            EXPECT_NE(lamp->getComponent<platform::MeshRenderer>(), nullptr) << lamp->name();
        }
    }
    for (auto* lamp : t.engine.world().findComponents<lamps::ChangeSpriteRenderer>())
        EXPECT_NE(lamp->object().getComponent<platform::MeshRenderer>(), nullptr) << lamp->object().name();
}

// Playfield inserts spread a halo round them exactly while they are lit.
TEST(Table1Scene, LitInsertsShowTheirHaloAndUnlitOnesNone) {
    Table1 t;
    int inserts = 0;
    for (auto* lamp : t.engine.world().findComponents<lamps::ChangeSpriteRenderer>()) {
        if (!lamp->object().name().starts_with("Led_")) continue;  // bumper caps and rollovers light themselves
        ++inserts;
        platform::SceneObject* halo = lamp->Blyskmobile.get();
        ASSERT_NE(halo, nullptr) << lamp->object().name();
        EXPECT_EQ(halo->parent(), &lamp->object());
        auto* r = halo->getComponent<platform::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sharedMaterial()->blend, platform::BlendMode::Additive);
        if (!lamp->b_Blinking) {  // blinkers go dark between flashes
            EXPECT_EQ(halo->activeSelf(), lamp->On) << lamp->object().name();
        }
        lamp->b_Blinking = false;
        lamp->F_ChangeSprite_On();
        EXPECT_TRUE(halo->activeSelf());
        lamp->F_ChangeSprite_Off();
        EXPECT_FALSE(halo->activeSelf());
    }
    EXPECT_GE(inserts, 20);
}

}  // namespace
