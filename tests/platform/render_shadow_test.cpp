// Shadows: the light box fitted around the scene, the choice of the shadow
// light, the contact discs under balls (plain maths, no display), and what the
// GL renderer draws with them (needs a display; skipped without one).
#include <gtest/gtest.h>

#include "support/gl_view.h"
#include "support/pixels.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

// Drops w without dividing by it. That is right for the light's orthographic matrices, which leave
// w at 1; a perspective matrix would need the division.
Vec3 toClip(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

// Bits 0, 1 and 2 of the index choose the maximum on x, y and z. Index 5, for example, is (max.x,
// min.y, max.z).
std::array<Vec3, 8> boxCorners(const BoundsCache::Box& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = Vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    return c;
}

// ---- fitting the light's box

TEST(ShadowFit, HoldsTheWholeSceneWhenTheViewSeesItAll) {
    const BoundsCache::Box scene{Vec3(-3, -1, -5), Vec3(3, 2, 5)};
    // The directions differ in length, and two run along the y axis. Those two matter because a
    // view built with y as its up vector breaks down when the light is parallel to it.
    for (const Vec3 dir : {Vec3(0, -1, 0), Vec3(0.3f, -1, 0.4f), Vec3(1, -0.2f, 0), Vec3(0, 1, 0)}) {
        // Null in place of the view's corners means that the whole scene is to be covered.
        const gl::ShadowFrustum f = gl::fitShadowFrustum(dir, scene, nullptr, 1024);
        ASSERT_TRUE(f.valid);
        for (const Vec3& c : boxCorners(scene)) {
            const Vec3 p = toClip(f.viewProj, c);
            EXPECT_LE(std::abs(p.x), 1.0f) << "corner across the light";
            EXPECT_LE(std::abs(p.y), 1.0f);
            // Strictly less, unlike across the light: a caster exactly on the near or far limit
            // could be lost to rounding, so the fit has to leave some depth to spare.
            EXPECT_LT(std::abs(p.z), 1.0f) << "depth keeps every caster";
        }
        // Depth grows along the light: a point further along it is deeper.
        const Vec3 near = toClip(f.viewProj, Vec3(0)), far = toClip(f.viewProj, glm::normalize(dir));
        EXPECT_GT(far.z, near.z);
        EXPECT_GT(f.texelWorld, 0.0f);
        // The box's diagonal is sqrt(36 + 9 + 100), about 12. Spread over 1024 texels that is
        // about 0.0117 a texel, and half as much again is allowed for padding.
        EXPECT_LT(f.texelWorld, 12.0f / 1024.0f * 1.5f) << "not much looser than the box";
    }
}

TEST(ShadowFit, ClipsToTheViewAndSnapsToWholeTexels) {
    const BoundsCache::Box scene{Vec3(-50, 0, -50), Vec3(50, 1, 50)};
    const Vec3 down(0, -1, 0);
    // Stands in for the eight corners of a camera's view: a box 4 × 1 × 4 with the given point in
    // the middle of its floor.
    auto viewAround = [](Vec3 c) {
        return std::array<Vec3, 8>{c + Vec3(-2, 0, -2), c + Vec3(2, 0, -2), c + Vec3(2, 0, 2), c + Vec3(-2, 0, 2),
                                   c + Vec3(-2, 1, -2), c + Vec3(2, 1, -2), c + Vec3(2, 1, 2), c + Vec3(-2, 1, 2)};
    };
    const auto v1 = viewAround(Vec3(10, 0, 10));
    const gl::ShadowFrustum whole = gl::fitShadowFrustum(down, scene, nullptr, 1024);
    const gl::ShadowFrustum a = gl::fitShadowFrustum(down, scene, &v1, 1024);
    ASSERT_TRUE(a.valid);
    // The view is 4 wide in a scene 100 wide, so the texels could be up to 25 times finer. Asking
    // for five times leaves room for padding and rounding.
    EXPECT_LT(a.texelWorld * 5.0f, whole.texelWorld) << "only the part in view gets the texels";
    for (const Vec3& c : v1) {
        const Vec3 p = toClip(a.viewProj, c);
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
    }
    // A small move of the camera keeps the box size and moves it by whole texels.
    const auto v2 = viewAround(Vec3(10.013f, 0, 10.029f));
    const gl::ShadowFrustum b = gl::fitShadowFrustum(down, scene, &v2, 1024);
    // The texel size has to stay the same for the two frames, or the whole-texel comparison below
    // would have no common grid.
    EXPECT_FLOAT_EQ(a.texelWorld, b.texelWorld);
    // The world's origin serves as a fixed mark: how far it shifts between the two maps is how far
    // the box has moved.
    const Vec3 pa = toClip(a.viewProj, Vec3(0)), pb = toClip(b.viewProj, Vec3(0));
    for (int axis = 0; axis < 2; ++axis) {
        // Clip space runs from -1 to 1, so half the difference times the map size gives texels: a
        // shift of 0.0039 is 2 texels.
        const float texels = (pa[axis] - pb[axis]) * 0.5f * 1024.0f;
        // The camera moved by 0.013 and 0.029, amounts not chosen to fit the grid. If the box
        // followed them exactly, still shadow edges would be sampled differently each frame and
        // crawl as the camera moves.
        EXPECT_NEAR(texels, std::round(texels), 0.02f) << "axis " << axis;
    }
    // A view that misses the scene falls back to the whole scene.
    const auto away = viewAround(Vec3(500, 0, 500));
    EXPECT_FLOAT_EQ(gl::fitShadowFrustum(down, scene, &away, 1024).texelWorld, whole.texelWorld);
}

// Using last frame's box again matters to the caster cache tested further down: a new light matrix
// makes it draw the casters directly, so a box that changed each frame would leave nothing to
// keep.
TEST(ShadowFit, LastFramesBoxServesWhileItHoldsTheFreshOneAndIsNotMuchCoarser) {
    const BoundsCache::Box scene{Vec3(-50, 0, -50), Vec3(50, 1, 50)};
    const Vec3 down(0, -1, 0);
    // Here bit 1 of the index chooses z and bit 2 chooses y, so the first four corners form the
    // floor. The half width is a parameter, while the height stays 1.
    auto view = [](Vec3 c, float half) {
        std::array<Vec3, 8> v;
        for (int i = 0; i < 8; ++i)
            v[static_cast<size_t>(i)] = c + Vec3(i & 1 ? half : -half, i & 4 ? 1.0f : 0.0f, i & 2 ? half : -half);
        return v;
    };
    auto fit = [&](Vec3 c, float half, Vec3 dir, int size = 1024) {
        const auto v = view(c, half);
        return gl::fitShadowFrustum(dir, scene, &v, size);
    };
    const gl::ShadowFrustum last = fit(Vec3(10, 0, 10), 2.0f, down);
    const gl::ShadowFrustum wholeScene = gl::fitShadowFrustum(down, scene, nullptr, 1024);
    struct Case {
        const char* what;
        // A reference, so that several cases can share one earlier box. The default box written
        // straight into the table lives as long as the table does, because a temporary bound in a
        // braced aggregate gets that lifetime.
        const gl::ShadowFrustum& previous;
        gl::ShadowFrustum fresh;
        // The old box is kept only if both are valid, the direction and map size agree, it still
        // holds the fresh box and its texels are not much coarser. The whole-scene box, for
        // example, holds the close view but would spread its texels over 100 units instead of
        // about 4.
        bool kept;
    } cases[] = {
        {"the same view", last, fit(Vec3(10, 0, 10), 2.0f, down), true},
        {"the camera moved a little", last, fit(Vec3(10.05f, 0, 9.97f), 2.0f, down), true},
        {"the camera moved away", last, fit(Vec3(30, 0, 10), 2.0f, down), false},
        {"the camera came close to a part of the scene", wholeScene, fit(Vec3(10, 0, 10), 2.0f, down), false},
        {"the light turned", last, fit(Vec3(10, 0, 10), 2.0f, glm::normalize(Vec3(0.01f, -1, 0))), false},
        {"another map size", last, fit(Vec3(10, 0, 10), 2.0f, down, 2048), false},
        {"no fresh box", last, gl::ShadowFrustum{}, false},
        {"no box last frame", gl::ShadowFrustum{}, last, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gl::keepsShadowFrustum(c.previous, c.fresh), c.kept) << c.what;
}

TEST(ShadowFit, InvalidWithoutADirectionOrScene) {
    const BoundsCache::Box scene{Vec3(-1), Vec3(1)};
    // A zero vector has no direction to normalise.
    EXPECT_FALSE(gl::fitShadowFrustum(Vec3(0), scene, nullptr, 1024).valid);
    const float inf = std::numeric_limits<float>::infinity();
    // A box with its minimum at plus infinity and its maximum at minus infinity is the usual start
    // for growing one. Here it means that nothing was added.
    EXPECT_FALSE(gl::fitShadowFrustum(Vec3(0, -1, 0), {Vec3(inf), Vec3(-inf)}, nullptr, 1024).valid) << "empty scene";
}

// ---- which light casts

// ---- culling boxes against a view

TEST(ClipCulling, OnlyBoxesWhollyOutsideOneSideAreLeftOut) {
    // A camera at the origin looking down +z (the perspective of a 90° view, near 1, far 50).
    const Mat4 viewProj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f) *
                          glm::lookAt(Vec3(0.0f), Vec3(0, 0, 1), Vec3(0, 1, 0));
    struct Case {
        const char* what;
        BoundsCache::Box box;
        // True only if the whole box lies beyond one and the same side of the view. A box that
        // merely crosses a side has to stay, since leaving it out would make visible things
        // vanish.
        bool outside;
    } cases[] = {
        {"in front", {Vec3(-1, -1, 9), Vec3(1, 1, 11)}, false},
        {"behind", {Vec3(-1, -1, -11), Vec3(1, 1, -9)}, true},
        {"wholly left of the view", {Vec3(20, -1, 9), Vec3(22, 1, 11)}, true},
        {"wholly below", {Vec3(-1, -30, 9), Vec3(1, -28, 11)}, true},
        {"beyond the far plane", {Vec3(-1, -1, 60), Vec3(1, 1, 70)}, true},
        {"across the left edge", {Vec3(8, -1, 9), Vec3(12, 1, 11)}, false},
        {"holding the camera", {Vec3(-5), Vec3(5)}, false},
        {"empty", {Vec3(1), Vec3(-1)}, true},
    };
    // In a 90 degree view the half width equals the depth. The box from x = 8 to 12 at depth 9 to
    // 11 starts inside that edge and is kept, while one from 20 on is outside even at depth 11.
    // Looking down +z, +x lies on the left. The box around the camera has corners behind it, where
    // dividing by w would flip their signs.
    for (const Case& c : cases) EXPECT_EQ(gl::outsideClip(viewProj, c.box), c.outside) << c.what;
    // An orthographic box, as the light's is: only what lies across it is kept.
    const Mat4 ortho = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.0f, 10.0f);
    // This matrix looks down -z over depths 0 to 10, so z from -5 to -4 is well inside and x alone
    // decides: 1.5 to 3 crosses the edge at 2, while 2.5 to 3 in the next check lies past it.
    EXPECT_FALSE(gl::outsideClip(ortho, {Vec3(1.5f, 0, -5), Vec3(3, 1, -4)}));
    EXPECT_TRUE(gl::outsideClip(ortho, {Vec3(2.5f, 0, -5), Vec3(3, 1, -4)}));
}

TEST(ShadowLight, MarkedDirectionalFirstThenTheBrightest) {
    Engine engine;
    // Makes a real light component, but the choice is tested on lists put together by hand, so the
    // lights left out of a case have no say although they exist in the world.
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
        // Whether an unmarked directional light may cast when no directional light is marked.
        // Without it such a list gives null, and the frame has no shadow light.
        bool fallback;
        // The mark beats brightness: the marked light wins at 0.2 against 1.5. Among unmarked ones
        // the brighter wins.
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
        // Judged by the proportions of the mesh's box and not by its triangles, so a cube passes
        // while a stretched sphere does not.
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
        // Away from the origin, so a centre given in the mesh's own space would be noticed.
        o->setPosition(Vec3(1, 2, 3));
        o->setLocalScale(c.scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(c.kind);
        Vec3 centre(0);
        float radius = 0;
        EXPECT_EQ(gl::sphereLike(*r, bounds, centre, radius), c.round) << static_cast<int>(c.kind);
        // The cube passes as round too, but its centre and radius are left out of the comparison,
        // which is worked out for the sphere.
        if (c.round && c.kind == MeshPrimitive::Sphere) {
            EXPECT_NEAR(glm::length(centre - Vec3(1, 2, 3)), 0.0f, 1e-4f);
            // The sphere primitive has a radius of 0.5, and the largest scale counts: a scale of
            // 0.52 on one axis gives 0.26.
            EXPECT_NEAR(radius, 0.5f * std::max({c.scale.x, c.scale.y, c.scale.z}), 1e-3f);
        }
    }
}

// A playfield tilted 6 degrees (with or without a collider) and a ball over it.
struct Playfield {
    explicit Playfield(bool collider, bool receives = true) {
        SceneObject* o = engine.world().createObject("Playfield");
        o->setLocalEulerAngles(Vec3(-6, 0, 0));
        // The cube is one unit wide before scaling, so positions on the playfield are given in
        // local coordinates from -0.5 to 0.5, and its top is at local y = 0.5.
        o->setLocalScale(Vec3(6, 0.2f, 10));
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(MeshPrimitive::Cube);
        r->receiveShadows = receives;
        // Without the collider a physics ray has nothing to hit, which leaves the mesh's box as
        // the way to find the surface.
        if (collider) o->addComponent<BoxCollider>();
        field = o;
    }
    // The point of the top surface over local (x, z), and the surface normal.
    Vec3 top(float x, float z) const { return Vec3(field->localToWorld() * Vec4(x, 0.5f, z, 1.0f)); }
    Vec3 normal() const { return field->up(); }
    // The gap is the height of the ball's lowest point over the surface, in radii, so the centre
    // sits at 1 + gap radii along the normal. Zero is touching. At -4 the centre is 3 * 0.135 =
    // 0.405 below the top, under the whole 0.2 thick slab. The renderer is returned so that a test
    // can change it before looking for discs.
    MeshRenderer* ball(float gapRadii, bool withCollider) {
        SceneObject* b = engine.world().createObject("Ball");
        // The sphere primitive's radius is 0.5, so the scale is the diameter, 0.27.
        b->setLocalScale(Vec3(2 * kRadius));
        b->setPosition(top(0.1f, -0.2f) + normal() * (kRadius * (1.0f + gapRadii)));
        auto* r = b->addComponent<MeshRenderer>();
        r->setPrimitive(MeshPrimitive::Sphere);
        r->contactShadow = true;
        if (withCollider) b->addComponent<SphereCollider>();  // the ray starts inside it: not hit
        return r;
    }
    // Runs a frame and then looks for discs, so whatever a test changes about the ball has to be
    // changed before this call. Null for the physics leaves the search with the mesh boxes alone.
    std::vector<gl::ContactShadow> find(bool physics) {
        engine.runFrame(1.0f / 60.0f);  // colliders take up their poses
        return gl::findContactShadows(engine.world().findComponents<MeshRenderer>(), physics ? &engine.physics() : nullptr,
                                      bounds, 0.6f, 4.0f);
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
        // A resting ball gives the full 0.6 passed by find(), and the disc fades out evenly over 4
        // radii: one radius up leaves 0.6 * (1 - 1/4) = 0.45, and 4.5 radii is out of reach.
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
        // Physics is handed over in the cases without a collider too, so those also show that the
        // search goes on to the mesh boxes when the ray finds nothing.
        const auto discs = p.find(true);
        if (c.opacity == 0.0f) {
            EXPECT_TRUE(discs.empty());
            continue;
        }
        // Fatal, because the first disc is read right after.
        ASSERT_EQ(discs.size(), 1u);
        const gl::ContactShadow& d = discs[0];
        EXPECT_NEAR(d.opacity, c.opacity, 0.01f);
        EXPECT_NEAR(glm::dot(d.normal, p.normal()), 1.0f, 1e-3f) << "tilted with the playfield";
        // The tolerance tells the foot of the perpendicular from the point straight below the
        // centre. On a 6 degree slope those lie 0.135 * tan(6°), about 0.014, apart for a resting
        // ball, seven times what is allowed.
        EXPECT_NEAR(glm::length(d.centre - p.top(0.1f, -0.2f)), 0.0f, 2e-3f) << "under the centre, on the surface";
        EXPECT_GE(d.radius, Playfield::kRadius);
        // One radius up, the disc's radius has to lie between 0.135 and 3 * 0.135 = 0.405: it may
        // spread with height but stays in proportion to the ball.
        EXPECT_LT(d.radius, Playfield::kRadius * (2.0f + c.gapRadii));
    }
}

TEST(ContactShadow, NoDiscOnSurfacesThatDoNotReceiveNorUnderUnmarkedMeshes) {
    // Each reason for having no disc is tried on both ways of finding the surface. The inner
    // blocks give every case a world of its own, so an earlier ball cannot add a disc.
    for (const bool collider : {true, false}) {
        SCOPED_TRACE(collider ? "physics" : "boxes");
        {
            Playfield p(collider, /*receives=*/false);
            p.ball(0.0f, collider);
            EXPECT_TRUE(p.find(true).empty()) << "surface does not receive shadows";
        }
        {
            Playfield p(collider);
            p.ball(0.0f, collider)->contactShadow = false;
            EXPECT_TRUE(p.find(true).empty()) << "not marked for a disc";
        }
        {
            Playfield p(collider);
            p.ball(0.0f, collider)->setEnabled(false);
            EXPECT_TRUE(p.find(true).empty()) << "hidden ball";
        }
        {
            Playfield p(collider);
            // The width stays 0.27 while the height becomes 0.8, so this ball fails the roundness
            // test although it is marked.
            p.ball(0.0f, collider)->object().setLocalScale(Vec3(0.27f, 0.8f, 0.27f));
            EXPECT_TRUE(p.find(true).empty()) << "not round";
        }
    }
    Playfield p(false);
    p.ball(0.0f, false);
    // Placed anew after ball() has positioned it, to keep the two balls apart. Its centre is 0.2
    // over the surface, which makes a gap of about half a radius, well within reach.
    p.ball(0.5f, false)->object().setPosition(p.top(0.3f, 0.2f) + p.normal() * 0.2f);
    EXPECT_EQ(p.find(false).size(), 2u) << "one disc per ball, without physics too";
}

// ---- keeping still casters from frame to frame

using Cache = gl::ShadowCasterCache;

// The first number, counted from 1, tells the casters apart from frame to frame. They share one
// geometry number, stand one unit apart along x and may be kept.
std::vector<Cache::Caster> casters(int n) {
    std::vector<Cache::Caster> out;
    for (int i = 0; i < n; ++i)
        out.push_back({static_cast<uint64_t>(i + 1), 100, glm::translate(Mat4(1.0f), Vec3(float(i), 0, 0)), true});
    return out;
}

// The indices 0 to n - 1 in order, for comparing with a plan that covers the whole list. Plans are
// compared as vectors, so the order counts.
std::vector<size_t> all(size_t n) {
    std::vector<size_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = i;
    return v;
}

TEST(ShadowCasterCache, KeepsCastersOnceTheyHaveStoodStill) {
    // The argument is how many frames a caster has to be seen before it counts as standing still.
    // With 3, the first three plans draw directly and the fourth fills the kept layer.
    Cache cache(3);
    const Mat4 light(1.0f);
    auto c = casters(4);
    for (int frame = 0; frame < 3; ++frame) {
        const Cache::Plan p = cache.plan(c, light);
        // Direct means that no kept layer takes part: the casters go straight into the frame's
        // map, so there is no layer to fill or copy.
        EXPECT_TRUE(p.direct) << "frame " << frame << ": nothing has stood still long enough";
        EXPECT_EQ(p.everyFrame, all(4));
    }
    Cache::Plan p = cache.plan(c, light);
    EXPECT_FALSE(p.direct);
    // Redraw means that the layer is cleared before the casters in toKeep are drawn into it.
    // Without it they are added to what is already there.
    EXPECT_TRUE(p.redraw) << "the kept layer starts empty";
    EXPECT_EQ(p.toKeep, all(4));
    EXPECT_TRUE(p.everyFrame.empty());
    EXPECT_EQ(cache.kept(), 4u);
    for (int frame = 0; frame < 5; ++frame) {
        p = cache.plan(c, light);
        // The cache remembers what its layer holds between calls, so an unchanged list and an
        // unchanged light need no drawing at all.
        EXPECT_FALSE(p.direct || p.redraw);
        EXPECT_TRUE(p.toKeep.empty() && p.everyFrame.empty()) << "nothing to draw while nothing moves";
    }
}

// After the four casters are kept, one thing happens; what is drawn next.
TEST(ShadowCasterCache, WhatAChangeDrawsAnew) {
    const Mat4 light(1.0f);
    struct Case {
        const char* what;
        // Edits the list between two plans, the way the scene would change from one frame to the
        // next.
        std::function<void(std::vector<Cache::Caster>&)> change;
        bool direct, redraw;
        std::vector<size_t> toKeep, everyFrame;  // indices into the changed list
    } cases[] = {
        {"a kept caster moves", [](auto& c) { c[1].model[3].x += 0.01f; }, false, true, {0, 2, 3}, {1}},
        {"a kept caster's geometry changes", [](auto& c) { c[2].geometry = 101; }, false, true, {0, 1, 3}, {2}},
        {"a kept caster goes", [](auto& c) { c.erase(c.begin() + 1); }, false, true, {0, 1, 2}, {}},
        {"a caster comes", [](auto& c) { c.push_back({99, 100, Mat4(1.0f), true}); }, false, false, {}, {4}},
        {"a caster turns into a cut-out", [](auto& c) { c[0].keepable = false; }, false, true, {1, 2, 3}, {0}},
        {"the light's box moves", [](auto&) {}, true, false, {}, {0, 1, 2, 3}},
        {"the casters are reordered", [](auto& c) { std::swap(c[0], c[3]); }, false, false, {}, {}},
    };
    // Anything that leaves a wrong shadow in the layer forces a redraw: a caster that moved,
    // changed, went or may no longer be kept. A newcomer spoils nothing, so it is just drawn on
    // top until it has stood still. Removing entry 1 shifts the later ones down, hence 0, 1, 2 in
    // that case. Reordering draws nothing, because casters are known by their number and not by
    // their place.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cache cache(2);
        auto c = casters(4);
        // With a threshold of 2 the first two plans are direct and the third puts all four casters
        // into the layer.
        for (int i = 0; i < 3; ++i) cache.plan(c, light);
        ASSERT_EQ(cache.kept(), 4u);
        k.change(c);
        // The light's matrix is not part of the list, so this one case is picked out by its text
        // and changed here. Rewording that text in the table means rewording it here too.
        const Mat4 box = std::string(k.what) == "the light's box moves" ? glm::translate(light, Vec3(0.1f)) : light;
        const Cache::Plan p = cache.plan(c, box);
        EXPECT_EQ(p.direct, k.direct);
        EXPECT_EQ(p.redraw, k.redraw);
        EXPECT_EQ(p.toKeep, k.toKeep);
        EXPECT_EQ(p.everyFrame, k.everyFrame);
    }
}

// A new light box draws a far caster in other detail; it stood still all the
// same, so it is kept again as soon as the box stays.
TEST(ShadowCasterCache, DetailThatChangesWithTheLightsBoxIsNoMove) {
    Cache cache(2);
    auto c = casters(2);
    for (int i = 0; i < 3; ++i) cache.plan(c, Mat4(1.0f));
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(0.5f));
    // The geometry number changes in the same step as the light's box, which is how the cache can
    // tell a change of detail from a change in the scene.
    c[1].geometry = 200;  // coarser in the larger box
    EXPECT_TRUE(cache.plan(c, moved).direct);
    // One plan after the box moved, both casters go into the layer. Had the new detail counted as
    // a move, caster 1 would have had to wait out its still frames again and be missing from
    // toKeep.
    const Cache::Plan p = cache.plan(c, moved);
    EXPECT_TRUE(p.redraw);
    EXPECT_EQ(p.toKeep, all(2));
    c[1].geometry = 300;  // while the box stays, other geometry is a change
    EXPECT_EQ(cache.plan(c, moved).everyFrame, std::vector<size_t>{1});
}

TEST(ShadowCasterCache, AMovingCasterIsDrawnEveryFrameAndKeptWhenItStops) {
    Cache cache(2);
    const Mat4 light(1.0f);
    auto c = casters(3);
    for (int i = 0; i < 3; ++i) cache.plan(c, light);
    // The ball moves before each plan, so it never gathers the two still frames it needs. The
    // first round takes it out of the layer, which costs one redraw, and the later rounds leave
    // the layer with the other two casters alone.
    for (int frame = 0; frame < 6; ++frame) {
        c[0].model[3].z += 0.1f;  // a ball rolling
        const Cache::Plan p = cache.plan(c, light);
        if (frame == 0) EXPECT_TRUE(p.redraw) << "it leaves the kept layer once";
        else EXPECT_FALSE(p.redraw) << "and is drawn over a copy of it from then on";
        EXPECT_EQ(p.everyFrame, std::vector<size_t>{0});
        EXPECT_EQ(cache.kept(), 2u);
    }
    // The pose is now the same as in the last round, which makes one still frame. The next plan
    // makes the second and reaches the threshold.
    EXPECT_EQ(cache.plan(c, light).everyFrame, std::vector<size_t>{0}) << "still for one frame";
    const Cache::Plan p = cache.plan(c, light);
    EXPECT_FALSE(p.redraw) << "a caster coming to rest is added to what is kept";
    // Adding a caster spoils nothing in the layer, so this one is drawn and the other two are left
    // as they are.
    EXPECT_EQ(p.toKeep, std::vector<size_t>{0});
    EXPECT_TRUE(p.everyFrame.empty());

    // Drops what the layer is believed to hold, but not how long each caster has stood still. That
    // is why the next plan can keep all three at once instead of waiting two more frames.
    cache.invalidate();
    const Cache::Plan after = cache.plan(c, light);
    EXPECT_TRUE(after.redraw) << "a forgotten layer is drawn anew";
    EXPECT_EQ(after.toKeep, all(3));
}

TEST(ShadowFit, ThingsMovingInsideTheSceneLeaveTheLightsBoxAsItWas) {
    const Vec3 dir = glm::normalize(Vec3(0.3f, -1.0f, 0.4f));
    const BoundsCache::Box table{Vec3(-2.6f, -0.2f, -5.1f), Vec3(2.6f, 0.7f, 5.1f)};
    // Fitted without a view, so the scene's box alone decides the result and a change in it is
    // what the comparisons below see.
    const gl::ShadowFrustum still = gl::fitShadowFrustum(dir, table, nullptr, 1024);
    BoundsCache::Box nudged = table;
    nudged.max.y += 0.01f;  // a ball rising a little above the tallest post
    nudged.min.x += 0.02f;
    // Equal to the last bit, not just close: another matrix would put the caster cache back to
    // drawing directly. The fit therefore has to absorb small changes of the scene's box, here
    // 0.01 at the top and 0.02 at one side.
    EXPECT_EQ(gl::fitShadowFrustum(dir, nudged, nullptr, 1024).viewProj, still.viewProj);
    BoundsCache::Box grown = table;
    grown.max.y += 1.5f;  // a ball thrown high: the box must hold it
    const gl::ShadowFrustum high = gl::fitShadowFrustum(dir, grown, nullptr, 1024);
    // The grown top is at 0.7 + 1.5 = 2.2, and a point at that height still has to lie within the
    // light's depth. Absorbing small changes must not go so far as to cut off a caster.
    const Vec3 top = toClip(high.viewProj, Vec3(0, 2.2f, 0));
    EXPECT_LE(std::abs(top.z), 1.0f);
}

// ---- drawn by the GL renderer

using testing_support::Rgb;

class ShadowGlTest : public testing_support::GlViewTest {
protected:
    ShadowGlTest() : GlViewTest("shadow test", 480, 320) {}
    void SetUp() override {
        GlViewTest::SetUp();
        // Setting up the base can end without a view when there is no display, so the renderer and
        // the camera are touched only after this check.
        if (!viewReady()) return;
        renderer->settings().bloom = false;  // glow would blur what is measured
        cam->backgroundColor = Color(0.05f, 0.05f, 0.1f, 1.0f);
    }

    MeshRenderer* mesh(const char* name, MeshPrimitive kind, Vec3 pos, Vec3 scale, Color colour) {
        SceneObject* o = engine.world().createObject(name);
        o->setPosition(pos);
        o->setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(kind);
        // Each mesh gets a material of its own, so a test can change one mesh's look without
        // touching another's.
        r->setSharedMaterial(Material::create(colour));
        return r;
    }
    Light* sun(Vec3 euler, float intensity = 1.0f) {
        SceneObject* o = engine.world().createObject("Sun");
        // The first angle tips the light down: 90 shines straight down, and smaller values give a
        // lower sun and longer shadows.
        o->setLocalEulerAngles(euler);
        Light* l = o->addComponent<Light>();
        l->type = LightType::Directional;
        l->intensity = intensity;
        return l;
    }
};

// A sphere 1.5 above a plane, the sun straight overhead, the camera in front
// and above: the plane under the sphere against the plane beside it.
TEST_F(ShadowGlTest, PlaneIsDarkUnderASphereOnlyWhenShadowsAreOnAndReceived) {
    // From 6 up and 6 back, tilted down by 45 degrees, the camera looks straight at the origin.
    // That line passes the sphere's centre at 1.5 / sqrt(2), about 1.06, so a sphere of radius 0.5
    // does not hide the spot beneath it.
    cam->object().setPosition(Vec3(0, 6, -6));
    cam->object().setLocalEulerAngles(Vec3(45, 0, 0));
    MeshRenderer* plane = mesh("Plane", MeshPrimitive::Plane, Vec3(0), Vec3(1), Color(0.7f, 0.7f, 0.7f, 1));
    MeshRenderer* sphere = mesh("Sphere", MeshPrimitive::Sphere, Vec3(0, 1.5f, 0), Vec3(1), Color(0.8f, 0.2f, 0.2f, 1));
    sun(Vec3(90, 0, 0));
    // Both kinds of shadow need the setting to be on and the plane to receive. They differ in the
    // sphere's part: the map needs it to cast, the disc needs it to be marked.
    struct Case {
        const char* what;
        bool shadows, receives, casts;
        bool disc;  // the sphere is marked for a contact disc
        bool dark;
    } cases[] = {
        {"shadow map", true, true, true, false, true},
        {"shadow map and contact disc", true, true, true, true, true},
        {"contact disc alone", true, true, false, true, true},
        {"shadows off", false, true, true, true, false},
        {"plane does not receive", true, false, true, true, false},
        {"sphere does not cast", true, true, false, false, false},
    };
    int underWithBoth = 0, underMapOnly = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->settings().shadows = c.shadows;
        plane->receiveShadows = c.receives;
        sphere->castShadows = c.casts;
        sphere->contactShadow = c.disc;
        frame();
        const Rgb under = atWorld(Vec3(0, 0, 0));
        const Rgb away = atWorld(Vec3(2.5f, 0, 1.5f));
        const Rgb awayOther = atWorld(Vec3(-2.5f, 0, -1.5f));
        // Two points on opposite sides have to agree first, or a slope in the lighting could pass
        // for a shadow in the comparison that follows.
        EXPECT_NEAR(away.sum(), awayOther.sum(), 6) << "the plane is evenly lit away from the sphere";
        if (c.dark) EXPECT_LT(under.sum() + 90, away.sum());
        else EXPECT_NEAR(under.sum(), away.sum(), 6);
        // The plane casts as well, so a frame with shadows counts 1 for it and 1 more for the
        // sphere if that casts.
        EXPECT_EQ(renderer->stats().shadowCasters, c.shadows ? 1 + (c.casts ? 1 : 0) : 0);
        EXPECT_EQ(renderer->stats().contactShadows, c.shadows && c.receives && c.disc ? 1 : 0);
        // Keeps the brightness under the sphere for the two cases where the map darkens it, once
        // with the disc and once without. The case of the disc alone is left out because the
        // sphere does not cast there.
        if (c.casts && c.dark) (c.disc ? underWithBoth : underMapOnly) = under.sum();
    }
    EXPECT_LT(underWithBoth, underMapOnly) << "the disc darkens the shadow further";
}

// The playfield tilted a few degrees under a low sun: no speckles (acne) on
// its open surface, and a thin fin standing on it casts a shadow that starts
// at its foot (no gap, no peter-panning), seen from close by.
TEST_F(ShadowGlTest, TiltedPlayfieldHasNoAcneAndShadowsTouchTheirCasters) {
    MeshRenderer* field = mesh("Playfield", MeshPrimitive::Cube, Vec3(0), Vec3(6, 0.2f, 10), Color(0.6f, 0.6f, 0.6f, 1));
    SceneObject* f = &field->object();
    f->setLocalEulerAngles(Vec3(-6, 0, 0));
    // Turns a position in the playfield's own coordinates into a world point on its tilted top
    // face. A length along x has to be divided by the width, 6, to become local.
    auto onTop = [&](float x, float z) { return Vec3(f->localToWorld() * Vec4(x, 0.5f, z, 1)); };
    // A fin 0.01 thick (a guide rail): a bias deeper than a few texels lets light under it.
    constexpr float kFin = 0.01f;
    // The fin is 1 high and its centre is raised by half of that along the tilted normal, so its
    // foot rests on the surface. Its rotation is copied from the playfield next, or it would stand
    // upright and cut into the slope.
    MeshRenderer* fin = mesh("Fin", MeshPrimitive::Cube, onTop(0, 0) + f->up() * 0.5f, Vec3(kFin, 1, 1),
                             Color(0.3f, 0.5f, 0.9f, 1));
    fin->object().setRotation(f->rotation());
    sun(Vec3(35, 90, 0));  // towards +x, 35 degrees down

    // A fin 1 high under a sun at 35 degrees throws a shadow about 1 / tan(35°) = 1.43 long
    // towards +x. That is 0.24 in local units, so the x values skip the stretch from 0 to 0.3 and
    // all these points are open playfield.
    const float xs[] = {-0.4f, -0.3f, -0.2f, 0.3f, 0.4f}, zs[] = {-0.4f, -0.2f, 0.2f, 0.35f};  // playfield-local
    // Beside the fin, in world units from its faces along x.
    const float foot = 0.5f * kFin + 0.012f, beyond = 0.5f * kFin + 0.3f, sunny = -0.5f * kFin - 0.03f;
    // The distances are world units, hence the division by the width of 6. The foot point lies
    // 0.005 + 0.012 = 0.017 past the fin's middle, just outside its face; the sunny point lies
    // 0.035 on the other side.
    auto nearFin = [&](float worldX) { return onTop(worldX / 6.0f, 0.0f); };
    struct Look {
        std::vector<int> open;
        Rgb foot, beyond, sunny;
    };
    // Takes the same measurements each time it is called, once with shadows and once without.
    // Comparing the two leaves the shadows as the difference, whatever the slope and the material
    // do to the light. The far view serves the open points and the close view the narrow strip at
    // the fin.
    auto look = [&] {
        Look l;
        cam->object().setPosition(Vec3(0, 7, -8));
        cam->object().setLocalEulerAngles(Vec3(40, 0, 0));
        frame();
        for (float x : xs)
            for (float z : zs) l.open.push_back(atWorld(onTop(x, z)).sum());
        cam->object().setPosition(Vec3(0.1f, 1.5f, -1.8f));  // close: a pixel is about 0.01
        frame();
        l.foot = atWorld(nearFin(foot));
        l.beyond = atWorld(nearFin(beyond));
        l.sunny = atWorld(nearFin(sunny));
        return l;
    };
    const Look on = look();
    renderer->settings().shadows = false;
    const Look off = look();
    // The points were added with four z values for each x, so i / 4 finds the x and i % 4 the z: i
    // = 6 is x = -0.3, z = 0.2. Acne would darken some of these points, and the tolerance of 3
    // leaves no room for it.
    for (size_t i = 0; i < on.open.size(); ++i)
        EXPECT_NEAR(on.open[i], off.open[i], 3) << "open playfield at " << xs[i / 4] << ", " << zs[i % 4];
    // The map's depth bias decides this point: if it is too large, the shadow starts further out
    // and a lit gap opens at the foot.
    EXPECT_LT(on.foot.sum() + 90, off.foot.sum()) << "the shadow reaches the fin's foot";
    EXPECT_LT(on.beyond.sum() + 90, off.beyond.sum()) << "and lies beyond it";
    EXPECT_NEAR(on.sunny.sum(), off.sunny.sum(), 3) << "nothing on the lit side";
}

// Still casters drawn once and kept give the same picture as drawing every
// caster every frame, while things move, stop, come and go.
TEST_F(ShadowGlTest, KeptShadowsLookTheSameAsShadowsDrawnEveryFrame) {
    cam->object().setPosition(Vec3(0, 6, -6));
    cam->object().setLocalEulerAngles(Vec3(45, 0, 0));
    mesh("Plane", MeshPrimitive::Plane, Vec3(0), Vec3(1), Color(0.7f, 0.7f, 0.7f, 1));
    std::vector<MeshRenderer*> posts;
    for (int i = 0; i < 4; ++i)
        posts.push_back(mesh("Post", MeshPrimitive::Cylinder, Vec3(-3.0f + 2.0f * float(i), 0.6f, 1.0f),
                             Vec3(0.5f, 0.6f, 0.5f), Color(0.8f, 0.3f, 0.2f, 1)));
    MeshRenderer* ball = mesh("Ball", MeshPrimitive::Sphere, Vec3(-3, 0.8f, -1.5f), Vec3(0.6f), Color(0.9f, 0.9f, 0.9f, 1));
    sun(Vec3(60, 30, 0));

    // A second renderer on the same window draws every caster every frame.
    auto everyFrame = std::make_unique<gl::GlRenderer>();
    std::string err;
    ASSERT_TRUE(everyFrame->init(err)) << err;
    everyFrame->setViewport(width, height);
    everyFrame->settings().bloom = false;
    // With keeping switched off this renderer draws its shadow map from scratch each frame, which
    // makes its picture the reference for the other one.
    everyFrame->settings().keepStillShadows = false;
    // Draws the same moment with both renderers, compares the pictures and returns how many
    // casters the first one took from its layer. The scene must not change between the two draws,
    // or the difference would say nothing about the shadows.
    auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        frame();
        // Copied, because reading the second picture overwrites the same buffer. The count in the
        // next line belongs to this first draw too.
        const std::vector<uint8_t> kept = pixels;
        const int keptParts = renderer->stats().shadowCastersKept;
        everyFrame->draw(engine);
        pixels = window->readPixels(width, height);
        EXPECT_EQ(everyFrame->stats().shadowCastersKept, 0);
        int worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(int(pixels[i]) - int(kept[i])));
        // One step in a channel is allowed for rounding. A shadow left behind at an old place
        // would differ by far more.
        EXPECT_LE(worst, 1) << "largest difference in a colour channel";
        return keptParts;
    };
    // Enough frames for every caster to pass the wait for standing still before the layer is
    // judged.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(compare("all standing still"), 6) << "plane, four posts and the ball";
    // Close by, the camera sees part of the plane: the light's box follows
    // the view, but not every small step of it.
    cam->object().setPosition(Vec3(-1.0f, 2.5f, -1.5f));
    cam->object().setLocalEulerAngles(Vec3(55, 0, 0));
    // Two frames after the jump: the first meets a new light box and draws directly, the second
    // can fill the layer for that box.
    frame();
    frame();
    for (int i = 0; i < 5; ++i) {
        cam->object().setPosition(cam->object().position() + Vec3(0.02f, 0, 0.02f));
        frame();
        // All six would drop out if the box followed each step of 0.02, because a changed box
        // means drawing directly. This is last frame's box being kept, seen from the outside.
        EXPECT_EQ(renderer->stats().shadowCastersKept, 6) << "the light's box stays while the camera moves a little";
    }
    compare("the camera moved a little");
    cam->object().setPosition(Vec3(0, 6, -6));
    cam->object().setLocalEulerAngles(Vec3(45, 0, 0));
    // Ten steps of 0.5 take the ball from x = -3 to 2, so it is still moving in the last frame
    // before the comparison.
    for (int i = 0; i < 10; ++i) {
        ball->object().setPosition(ball->object().position() + Vec3(0.5f, 0, 0.2f));  // rolling past the posts
        frame();
    }
    // The ball is drawn on top of the layer, which leaves the plane and the four posts as kept.
    EXPECT_EQ(compare("the ball rolling"), 5);
    posts[1]->object().setPosition(posts[1]->object().position() + Vec3(0, 0, -1.0f));
    compare("a post moved");
    // A switched-off renderer has to leave the layer like one that is gone, or its shadow would
    // stay behind without a caster.
    posts[2]->setEnabled(false);
    compare("a post switched off");
    // The pointer in the list is dead from here on, so nothing below may use posts[3].
    engine.world().destroy(&posts[3]->object());
    engine.runFrame(1.0f / 60.0f);
    compare("a post destroyed");
    for (int i = 0; i < 40; ++i) frame();
    // Six casters less the post switched off and the post destroyed. The ball has stood still for
    // 40 frames and is back in the layer.
    EXPECT_EQ(compare("all still again"), 4) << "plane, two posts and the ball";
}

// The look of a ball on the playfield, kept as a picture for a person to check.
TEST_F(ShadowGlTest, BallOnATiltedPlayfieldPicture) {
    cam->object().setPosition(Vec3(0, 4.5f, -6.5f));
    cam->object().setLocalEulerAngles(Vec3(35, 0, 0));
    cam->fieldOfView = 45.0f;
    MeshRenderer* field = mesh("Playfield", MeshPrimitive::Cube, Vec3(0), Vec3(6, 0.2f, 10), Color(0.2f, 0.35f, 0.7f, 1));
    SceneObject* f = &field->object();
    f->setLocalEulerAngles(Vec3(-6, 0, 0));
    auto onTop = [&](float x, float z) { return Vec3(f->localToWorld() * Vec4(x, 0.5f, z, 1)); };
    const float r = 0.27f;
    // Raised by its radius along the normal, so this ball rests on the surface. The second one
    // sits 0.5 higher, about 1.9 radii, where its disc is fainter but still within reach, so the
    // picture shows both.
    MeshRenderer* ball = mesh("Ball", MeshPrimitive::Sphere, onTop(-0.05f, -0.2f) + f->up() * r, Vec3(2 * r),
                              Color(0.85f, 0.85f, 0.9f, 1));
    ball->contactShadow = true;
    ball->sharedMaterial()->setFloat(Material::kGlossiness, 0.8f);
    MeshRenderer* jumping = mesh("Ball", MeshPrimitive::Sphere, onTop(0.2f, -0.1f) + f->up() * (r + 0.5f), Vec3(2 * r),
                                 Color(0.85f, 0.85f, 0.9f, 1));
    jumping->contactShadow = true;
    for (float x : {-0.25f, 0.0f, 0.25f}) {
        MeshRenderer* post = mesh("Bumper", MeshPrimitive::Cylinder, onTop(x, 0.15f) + f->up() * 0.3f,
                                  Vec3(0.6f, 0.3f, 0.6f), Color(0.9f, 0.3f, 0.2f, 1));
        post->object().setRotation(f->rotation());
    }
    MeshRenderer* wall = mesh("Wall", MeshPrimitive::Cube, onTop(0.5f, 0) + f->up() * 0.25f, Vec3(0.2f, 0.5f, 10),
                              Color(0.8f, 0.8f, 0.8f, 1));
    wall->object().setRotation(f->rotation());
    Light* l = sun(Vec3(55, 30, 0), 1.1f);
    // Marked, so this sun is chosen as the shadow light whether or not unmarked ones may be used.
    l->shadows = true;
    frame();
    EXPECT_EQ(renderer->stats().contactShadows, 2);
    // The playfield, two balls, three bumpers and the wall.
    EXPECT_EQ(renderer->stats().shadowCasters, 7);
    std::string err;
    // The picture goes to the test framework's temporary folder and stays there after the run. The
    // checks cover the counts and the writing; how it looks is for the person to judge.
    const std::string path = ::testing::TempDir() + "shadow_playfield.png";
    EXPECT_TRUE(gl::writePng(path, width, height, pixels, err)) << err;
}

}  // namespace
