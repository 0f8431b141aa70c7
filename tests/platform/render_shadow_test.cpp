// Shadows: the light box fitted around the scene, the choice of the shadow
// light, the contact discs under balls (plain maths, no display), and what the
// GL renderer draws with them (needs a display; skipped without one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/gl_shadows.h"
#include "platform/gl/png_writer.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"

using namespace platform;
using gl::BoundsCache;

namespace {

Vec3 toClip(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

std::array<Vec3, 8> boxCorners(const BoundsCache::Box& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = Vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    return c;
}

// ---- fitting the light's box

TEST(ShadowFit, HoldsTheWholeSceneWhenTheViewSeesItAll) {
    const BoundsCache::Box scene{Vec3(-3, -1, -5), Vec3(3, 2, 5)};
    for (const Vec3 dir : {Vec3(0, -1, 0), Vec3(0.3f, -1, 0.4f), Vec3(1, -0.2f, 0), Vec3(0, 1, 0)}) {
        const gl::ShadowFrustum f = gl::fitShadowFrustum(dir, scene, nullptr, 1024);
        ASSERT_TRUE(f.valid);
        for (const Vec3& c : boxCorners(scene)) {
            const Vec3 p = toClip(f.viewProj, c);
            EXPECT_LE(std::abs(p.x), 1.0f) << "corner across the light";
            EXPECT_LE(std::abs(p.y), 1.0f);
            EXPECT_LT(std::abs(p.z), 1.0f) << "depth keeps every caster";
        }
        // Depth grows along the light: a point further along it is deeper.
        const Vec3 near = toClip(f.viewProj, Vec3(0)), far = toClip(f.viewProj, glm::normalize(dir));
        EXPECT_GT(far.z, near.z);
        EXPECT_GT(f.texelWorld, 0.0f);
        EXPECT_LT(f.texelWorld, 12.0f / 1024.0f * 1.5f) << "not much looser than the box";
    }
}

TEST(ShadowFit, ClipsToTheViewAndSnapsToWholeTexels) {
    const BoundsCache::Box scene{Vec3(-50, 0, -50), Vec3(50, 1, 50)};
    const Vec3 down(0, -1, 0);
    auto viewAround = [](Vec3 c) {
        return std::array<Vec3, 8>{c + Vec3(-2, 0, -2), c + Vec3(2, 0, -2), c + Vec3(2, 0, 2), c + Vec3(-2, 0, 2),
                                   c + Vec3(-2, 1, -2), c + Vec3(2, 1, -2), c + Vec3(2, 1, 2), c + Vec3(-2, 1, 2)};
    };
    const auto v1 = viewAround(Vec3(10, 0, 10));
    const gl::ShadowFrustum whole = gl::fitShadowFrustum(down, scene, nullptr, 1024);
    const gl::ShadowFrustum a = gl::fitShadowFrustum(down, scene, &v1, 1024);
    ASSERT_TRUE(a.valid);
    EXPECT_LT(a.texelWorld * 5.0f, whole.texelWorld) << "only the part in view gets the texels";
    for (const Vec3& c : v1) {
        const Vec3 p = toClip(a.viewProj, c);
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
    }
    // A small move of the camera keeps the box size and moves it by whole texels.
    const auto v2 = viewAround(Vec3(10.013f, 0, 10.029f));
    const gl::ShadowFrustum b = gl::fitShadowFrustum(down, scene, &v2, 1024);
    EXPECT_FLOAT_EQ(a.texelWorld, b.texelWorld);
    const Vec3 pa = toClip(a.viewProj, Vec3(0)), pb = toClip(b.viewProj, Vec3(0));
    for (int axis = 0; axis < 2; ++axis) {
        const float texels = (pa[axis] - pb[axis]) * 0.5f * 1024.0f;
        EXPECT_NEAR(texels, std::round(texels), 0.02f) << "axis " << axis;
    }
    // A view that misses the scene falls back to the whole scene.
    const auto away = viewAround(Vec3(500, 0, 500));
    EXPECT_FLOAT_EQ(gl::fitShadowFrustum(down, scene, &away, 1024).texelWorld, whole.texelWorld);
}

TEST(ShadowFit, InvalidWithoutADirectionOrScene) {
    const BoundsCache::Box scene{Vec3(-1), Vec3(1)};
    EXPECT_FALSE(gl::fitShadowFrustum(Vec3(0), scene, nullptr, 1024).valid);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(gl::fitShadowFrustum(Vec3(0, -1, 0), {Vec3(inf), Vec3(-inf)}, nullptr, 1024).valid) << "empty scene";
}

// ---- which light casts

TEST(ShadowLight, MarkedDirectionalFirstThenTheBrightest) {
    Engine engine;
    auto make = [&](LightType type, float intensity, bool shadows) {
        Light* l = engine.world().createObject("light")->addComponent<Light>();
        l->type = type;
        l->intensity = intensity;
        l->shadows = shadows;
        return l;
    };
    Light* point = make(LightType::Point, 5.0f, true);  // point lights never cast the map
    Light* dim = make(LightType::Directional, 0.5f, false);
    Light* bright = make(LightType::Directional, 1.5f, false);
    Light* marked = make(LightType::Directional, 0.2f, true);
    struct Case {
        std::vector<Light*> lights;
        bool fallback;
        Light* expected;
    } cases[] = {
        {{point, dim, bright, marked}, true, marked},
        {{point, dim, bright, marked}, false, marked},
        {{point, dim, bright}, true, bright},
        {{point, dim, bright}, false, nullptr},
        {{point}, true, nullptr},
        {{}, true, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(gl::shadowLight(cases[i].lights, cases[i].fallback), cases[i].expected) << "case " << i;
}

// ---- contact discs

TEST(ContactShadow, SphereLikeMeshesOnly) {
    Engine engine;
    BoundsCache bounds;
    struct Case {
        MeshPrimitive kind;
        Vec3 scale;
        bool round;
    } cases[] = {
        {MeshPrimitive::Sphere, Vec3(0.5f), true},
        {MeshPrimitive::Sphere, Vec3(0.5f, 0.52f, 0.5f), true},  // a near-uniform scale
        {MeshPrimitive::Sphere, Vec3(1, 2, 1), false},
        {MeshPrimitive::Cube, Vec3(1), true},  // as round as its box tells
        {MeshPrimitive::Plane, Vec3(1), false},
        {MeshPrimitive::Capsule, Vec3(1), false},
        {MeshPrimitive::None, Vec3(1), false},
    };
    for (const Case& c : cases) {
        SceneObject* o = engine.world().createObject("m");
        o->setPosition(Vec3(1, 2, 3));
        o->setLocalScale(c.scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(c.kind);
        Vec3 centre(0);
        float radius = 0;
        EXPECT_EQ(gl::sphereLike(*r, bounds, centre, radius), c.round) << static_cast<int>(c.kind);
        if (c.round && c.kind == MeshPrimitive::Sphere) {
            EXPECT_NEAR(glm::length(centre - Vec3(1, 2, 3)), 0.0f, 1e-4f);
            EXPECT_NEAR(radius, 0.5f * std::max({c.scale.x, c.scale.y, c.scale.z}), 1e-3f);
        }
    }
}

// A playfield tilted 6 degrees (with or without a collider) and a ball over it.
struct Playfield {
    explicit Playfield(bool collider, bool receives = true) {
        SceneObject* o = engine.world().createObject("Playfield");
        o->setLocalEulerAngles(Vec3(-6, 0, 0));
        o->setLocalScale(Vec3(6, 0.2f, 10));
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(MeshPrimitive::Cube);
        r->receiveShadows = receives;
        if (collider) o->addComponent<BoxCollider>();
        field = o;
    }
    // The point of the top surface over local (x, z), and the surface normal.
    Vec3 top(float x, float z) const { return Vec3(field->localToWorld() * Vec4(x, 0.5f, z, 1.0f)); }
    Vec3 normal() const { return field->up(); }
    MeshRenderer* ball(float gapRadii, bool withCollider) {
        SceneObject* b = engine.world().createObject("Ball");
        b->setTag("Ball");
        b->setLocalScale(Vec3(2 * kRadius));
        b->setPosition(top(0.1f, -0.2f) + normal() * (kRadius * (1.0f + gapRadii)));
        auto* r = b->addComponent<MeshRenderer>();
        r->setPrimitive(MeshPrimitive::Sphere);
        if (withCollider) b->addComponent<SphereCollider>();  // the ray starts inside it: not hit
        return r;
    }
    std::vector<gl::ContactShadow> find(bool physics) {
        engine.runFrame(1.0f / 60.0f);  // colliders take up their poses
        return gl::findContactShadows(engine.world(), physics ? &engine.physics() : nullptr, bounds, 0.6f, 4.0f);
    }
    static constexpr float kRadius = 0.135f;
    Engine engine;
    BoundsCache bounds;
    SceneObject* field = nullptr;
};

TEST(ContactShadow, DiscLiesOnTheSurfaceUnderTheBallAndFadesWithHeight) {
    struct Case {
        const char* what;
        bool collider;   // the ray goes through physics, else through the mesh boxes
        float gapRadii;  // ball's height over the surface
        float opacity;   // expected; 0 for no disc
    } cases[] = {
        {"resting, physics", true, 0.0f, 0.6f},
        {"resting, boxes", false, 0.0f, 0.6f},
        {"one radius up, physics", true, 1.0f, 0.45f},
        {"one radius up, boxes", false, 1.0f, 0.45f},
        {"out of reach, physics", true, 4.5f, 0.0f},
        {"out of reach, boxes", false, 4.5f, 0.0f},
        {"under the playfield", false, -4.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Playfield p(c.collider);
        p.ball(c.gapRadii, c.collider);
        const auto discs = p.find(true);
        if (c.opacity == 0.0f) {
            EXPECT_TRUE(discs.empty());
            continue;
        }
        ASSERT_EQ(discs.size(), 1u);
        const gl::ContactShadow& d = discs[0];
        EXPECT_NEAR(d.opacity, c.opacity, 0.01f);
        EXPECT_NEAR(glm::dot(d.normal, p.normal()), 1.0f, 1e-3f) << "tilted with the playfield";
        EXPECT_NEAR(glm::length(d.centre - p.top(0.1f, -0.2f)), 0.0f, 2e-3f) << "under the centre, on the surface";
        EXPECT_GE(d.radius, Playfield::kRadius);
        EXPECT_LT(d.radius, Playfield::kRadius * (2.0f + c.gapRadii));
    }
}

TEST(ContactShadow, NoDiscOnSurfacesThatDoNotReceiveNorForOtherThanBalls) {
    for (const bool collider : {true, false}) {
        SCOPED_TRACE(collider ? "physics" : "boxes");
        {
            Playfield p(collider, /*receives=*/false);
            p.ball(0.0f, collider);
            EXPECT_TRUE(p.find(true).empty()) << "surface does not receive shadows";
        }
        {
            Playfield p(collider);
            p.ball(0.0f, collider)->object().setTag("Untagged");
            EXPECT_TRUE(p.find(true).empty()) << "not a ball";
        }
        {
            Playfield p(collider);
            p.ball(0.0f, collider)->setEnabled(false);
            EXPECT_TRUE(p.find(true).empty()) << "hidden ball";
        }
        {
            Playfield p(collider);
            p.ball(0.0f, collider)->object().setLocalScale(Vec3(0.27f, 0.8f, 0.27f));
            EXPECT_TRUE(p.find(true).empty()) << "not round";
        }
    }
    Playfield p(false);
    p.ball(0.0f, false);
    p.ball(0.5f, false)->object().setPosition(p.top(0.3f, 0.2f) + p.normal() * 0.2f);
    EXPECT_EQ(p.find(false).size(), 2u) << "one disc per ball, without physics too";
}

}  // namespace
