// Shadows: a depth map seen from one directional light, fitted each frame to
// the part of the scene the camera sees, and soft contact discs under round
// meshes marked for them.
//
// The fitting and the placement of the discs are plain maths on the scene and
// need no GL context; ShadowMap is the GL side.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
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

// Whether a world box lies wholly outside the clip volume of `viewProj` (a
// camera's view, or the light's box): true only when one side of the volume
// has the whole box behind it, so a box near an edge may be kept. Empty boxes
// (min > max) are outside.
bool outsideClip(const Mat4& viewProj, const BoundsCache::Box& box);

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
    Vec3 lightDir{0.0f};    // the way the light shines, as fitted
    int mapSize = 0;
    std::array<Vec3, 8> needed{};  // world corners of what the box must hold (it holds more, rounded out)
};

// An orthographic box along `lightDir` (the way the light shines) holding the
// whole scene box in depth and, across, the scene box clipped to the camera's
// view corners (the whole scene box when `view` is null or misses it). Its
// size is rounded up in steps and its origin snapped to whole texels, so a
// moving camera does not make shadow edges crawl; the scene box is first
// rounded out to a coarse grid, so things moving within it change nothing.
ShadowFrustum fitShadowFrustum(const Vec3& lightDir, const BoundsCache::Box& scene, const std::array<Vec3, 8>* view,
                               int mapSize);

// fitShadowFrustum for what `camera` sees of the scene box, as far as the
// box's farthest corner along its view.
ShadowFrustum fitShadowFrustumToCamera(const Vec3& lightDir, const BoundsCache::Box& scene, const Camera& camera,
                                       int mapSize);

// Whether last frame's light box can serve again instead of a fresh fit: the
// same light and map, holding all the fresh fit needs, with texels at most
// `coarser` times as wide. Keeping it while the camera moves a little keeps
// shadow edges still and the kept layer of the map valid.
bool keepsShadowFrustum(const ShadowFrustum& previous, const ShadowFrustum& fresh, float coarser = 1.25f);

// A dark soft disc lying on the surface under a round mesh.
struct ContactShadow {
    Vec3 centre{0.0f};       // on the surface, under the mesh's centre
    Vec3 normal{0, 1, 0};    // of the surface, facing the mesh
    float radius = 0.0f;     // of the disc
    float opacity = 0.0f;    // 0..1: fades as the mesh rises
    int layer = 0;           // the mesh's layer, for cameras' culling masks
};

// Centre and radius of a renderer whose mesh is a sphere (or as round as one:
// its box near enough a cube, under a near-uniform scale); false otherwise.
bool sphereLike(const MeshRenderer& renderer, BoundsCache& bounds, Vec3& centre, float& radius);

// The discs under every enabled, sphere-like one of `renderers` marked
// `contactShadow`. The surface is found by a ray straight down through
// `physics` (when given), else through the boxes of the other renderers that
// receive shadows. No disc on a surface whose renderer does not receive
// shadows, nor when the mesh is more than `reach` radii above it. `strength`
// is the opacity at contact.
std::vector<ContactShadow> findContactShadows(const std::vector<MeshRenderer*>& renderers, PhysicsWorld* physics,
                                              BoundsCache& bounds, float strength, float reach);

// Which shadow casters are drawn once into the kept layer of the map and
// which every frame. Most of a table stands still: a caster is kept once it
// has stood still for `settleFrames` frames, and the kept layer is drawn anew
// (without it) when a kept caster moves, changes its geometry or goes. While
// the light's box changes from frame to frame nothing is kept.
class ShadowCasterCache {
public:
    struct Caster {
        uint64_t key = 0;       // one per renderer part, the same from frame to frame
        uint64_t geometry = 0;  // which geometry is drawn (changes when it is uploaded anew)
        Mat4 model{1.0f};
        bool keepable = true;   // false: drawn every frame (cut-outs, whose look may change)
    };
    struct Plan {
        bool direct = false;             // no kept layer this frame: draw `everyFrame` (all) into the map
        bool redraw = false;             // clear the kept layer before drawing `toKeep` into it
        std::vector<size_t> toKeep;      // casters to draw into the kept layer now
        std::vector<size_t> everyFrame;  // casters to draw over a copy of the kept layer
    };

    explicit ShadowCasterCache(int settleFrames = 30) : settleFrames_(settleFrames) {}
    Plan plan(const std::vector<Caster>& casters, const Mat4& lightViewProj);
    // The plan that keeps nothing: all `count` casters drawn straight into the map.
    static Plan drawAll(size_t count);
    // Forget the kept layer (the map was reallocated, or keeping was switched off).
    void invalidate();
    size_t kept() const { return kept_; }

private:
    struct Track {
        uint64_t geometry = 0;
        Mat4 model{1.0f};
        int still = 0;  // frames unchanged, up to the settle count
        bool kept = false;
        uint64_t seen = 0;
    };
    int settleFrames_;
    std::unordered_map<uint64_t, Track> tracks_;
    Mat4 viewProj_{1.0f};
    bool haveViewProj_ = false;
    bool layerValid_ = false;
    uint64_t frame_ = 0;
    size_t kept_ = 0;
};

// Depth texture drawn from the light; sampled with depth comparison. A second
// layer of the same size holds what is kept from frame to frame.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Allocates (or reallocates) a square map; false when the driver refuses.
    bool resize(int size);
    void bindTarget() const;
    // The kept layer as the target; false when the driver refuses it.
    bool bindKeptTarget();
    // The frame's map starts as a copy of the kept layer.
    void copyKeptToFrame() const;
    // Lookups read the kept layer when nothing else was drawn this frame.
    void sampleKept(bool kept) { sampleKept_ = kept && keptDepth_; }
    void bindTexture(int unit) const;
    int size() const { return size_; }

private:
    void release();
    GLuint fbo_ = 0, depth_ = 0;
    GLuint keptFbo_ = 0, keptDepth_ = 0;
    bool sampleKept_ = false;
    int size_ = 0;
};

}  // namespace platform::gl
