// Shadows: a depth map seen from one directional light, fitted each frame to
// the part of the scene the camera sees, and soft contact discs under balls.
//
// The fitting and the placement of the discs are plain maths on the scene and
// need no GL context; ShadowMap is the GL side.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace platform {
class Camera;
class Light;
class MeshRenderer;
class PhysicsWorld;
class World;
}  // namespace platform

namespace platform::gl {

// Local bounding boxes of mesh data, kept while the data lives.
class BoundsCache {
public:
    struct Box {
        Vec3 min{0.0f}, max{0.0f};
    };
    const Box& of(const std::shared_ptr<const MeshData>& data);
    void prune();

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        Box box;
    };
    std::unordered_map<const MeshData*, Entry> entries_;
};

// World-space box of a local box under a transform.
BoundsCache::Box worldBox(const BoundsCache::Box& local, const Mat4& model);

// The light that casts the shadow map: the first enabled directional light
// with `shadows` on; with none, the brightest directional light when
// `fallbackToMain` is set. nullptr when no light qualifies.
Light* shadowLight(const std::vector<Light*>& lights, bool fallbackToMain);

// The eight corners of what a camera sees up to `farDistance` (near plane first).
std::array<Vec3, 8> viewCorners(const Camera& camera, float farDistance);

struct ShadowFrustum {
    bool valid = false;
    Mat4 viewProj{1.0f};    // world to the light's clip space
    float texelWorld = 0;   // width of one map texel in world units
    float depthRange = 0;   // world units from the near to the far side of the box
};

// An orthographic box along `lightDir` (the way the light shines) holding the
// whole scene box in depth and, across, the scene box clipped to the camera's
// view corners (the whole scene box when `view` is null or misses it). Its
// size is rounded up in steps and its origin snapped to whole texels, so a
// moving camera does not make shadow edges crawl.
ShadowFrustum fitShadowFrustum(const Vec3& lightDir, const BoundsCache::Box& scene, const std::array<Vec3, 8>* view,
                               int mapSize);

// A dark soft disc lying on the surface under a ball.
struct ContactShadow {
    Vec3 centre{0.0f};       // on the surface, under the ball's centre
    Vec3 normal{0, 1, 0};    // of the surface, facing the ball
    float radius = 0.0f;     // of the disc
    float opacity = 0.0f;    // 0..1: fades as the ball rises
    int layer = 0;           // the ball's layer, for cameras' culling masks
};

// Centre and radius of a renderer whose mesh is a sphere (or as round as one:
// its box near enough a cube, under a near-uniform scale); false otherwise.
bool sphereLike(const MeshRenderer& renderer, BoundsCache& bounds, Vec3& centre, float& radius);

// The discs under every enabled, sphere-like MeshRenderer tagged "Ball". The
// surface is found by a ray straight down through `physics` (when given),
// else through the boxes of the mesh renderers that receive shadows. No disc
// on a surface whose renderer does not receive shadows, nor when the ball is
// more than `reach` radii above it. `strength` is the opacity at contact.
std::vector<ContactShadow> findContactShadows(const World& world, PhysicsWorld* physics, BoundsCache& bounds,
                                              float strength, float reach);

// Depth texture drawn from the light; sampled with depth comparison.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Allocates (or reallocates) a square map; false when the driver refuses.
    bool resize(int size);
    void bindTarget() const;
    void bindTexture(int unit) const;
    int size() const { return size_; }

private:
    void release();
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace platform::gl
