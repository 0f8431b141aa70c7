/*
 * Draws a world with OpenGL. Each frame gathers the components once, renders the shadow map of one
 * light, draws the cameras into an off-screen target with a colour and an emission output, blurs
 * the emission into a glow, composes both onto the window and puts the interface on top. The order
 * matters, since each pass reads what an earlier one left in Frame, in Impl or in a render target.
 * Impl owns the GL objects, caches uploads by the address of their source data and reuses its draw
 * lists between passes. Until init has succeeded, draw does no more than clear the window.
 */
#include "platform/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_resources.h"
#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_shadows.h"
#include "platform/gl/render_quality.h"
#include "platform/gl/shader_sources.h"
#include "platform/gl/ui_renderer.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/world.h"

namespace platform::gl {

namespace {

// Sizes the arrays of FrameBlock and caps the light count in uploadFrameBlock, so it has to change
// together with the shader's arrays.
constexpr int kMaxLights = 8;  // the light arrays of shaders/frame.glsl

// ---- programs
//
// The GLSL lives in shaders/ (see shader_sources.h). A surface program is
// built for just the features it uses, #defined after the #version line.

// Feature bits of a surface program.
enum SurfaceFeature : unsigned {
    // The combined bits index Impl::surfaces directly, so they stay contiguous from 1 and
    // kSurfaceVariants is one more than their sum: 1 + 2 + 4 + 8 + 16 = 31, hence 32. A new bit
    // also needs its #define in programSource.
    kLit = 1u,
    kCutout = 2u,
    kMainTex = 4u,
    kEmissionMap = 8u,
    kShadowed = 16u,
    kSurfaceVariants = 32u,
};

// A shader with the features' #defines after its first line (the #version).
std::string programSource(unsigned features, const char* shader) {
    std::string s = shader;
    std::string defines;
    if (features & kLit) defines += "#define LIT 1\n";
    if (features & kCutout) defines += "#define CUTOUT 1\n";
    if (features & kMainTex) defines += "#define MAIN_TEX 1\n";
    if (features & kEmissionMap) defines += "#define EMISSION_MAP 1\n";
    if (features & kShadowed) defines += "#define SHADOWED 1\n";
    // GLSL wants #version ahead of any other directive, so the defines go just behind the first
    // newline. A source with no newline gets them appended at its end.
    const size_t firstLine = s.find('\n');
    s.insert(firstLine == std::string::npos ? s.size() : firstLine + 1, defines);
    return s;
}

bool buildProgram(Shader& shader, unsigned features, const char* vs, const char* fs, std::string& error) {
    // Both stages get the same defines, so a feature is switched on in the vertex and the fragment
    // shader together.
    return shader.build(programSource(features, vs).c_str(), programSource(features, fs).c_str(), error);
}

// The frame block as std140 lays it out.
struct FrameBlock {
    // Copied to the uniform buffer as raw bytes. Matrices and four-component vectors have the same
    // 16-byte steps in std140 as in memory: 128 bytes of matrices, 64 of single vectors and 384 of
    // light arrays. A three-component vector or a float array added here would shift whatever
    // follows it.
    Mat4 viewProj{1.0f};
    Mat4 shadowMatrix{1.0f};
    Vec4 cameraPos{0.0f};
    Vec4 ambient{0.0f};
    Vec4 shadowParams{0.0f};
    // x: how many of the lights are directional (they come first); y: how many lights are filled
    // in; z: index of the light that owns the shadow map, or -1 for none; w: unused, 0.
    glm::ivec4 counts{0, 0, -1, 0};
    std::array<Vec4, kMaxLights> lightPos{}, lightColor{}, lightDir{};
};
constexpr GLuint kFrameBinding = 0;

// A surface program and the locations it sets for every draw.
struct SurfaceProgram {
    Shader shader;
    // GL ignores a uniform call at location -1, which is what a variant reports for a uniform that
    // its features leave out. Callers can therefore set these without asking which features are
    // on.
    GLint model = -1, normalMat = -1, uvTransform = -1, color = -1, emission = -1, cutoff = -1, gloss = -1,
          metallic = -1;
    unsigned features = 0;
    bool build(unsigned f, std::string& error) {
        if (!buildProgram(shader, f, shaders::kSurfaceVert, shaders::kSurfaceFrag, error)) return false;
        features = f;
        shader.bindBlock("Frame", kFrameBinding);
        // Samplers can be set only on the program in use, so building one changes GL's current
        // program. The units are fixed: applyMaterial binds to 0 and 1, drawScene puts the shadow
        // map on 2.
        shader.use();
        shader.set("uMainTex", 0);
        shader.set("uEmissionMap", 1);
        shader.set("uShadowMap", 2);
        model = shader.location("uModel");
        normalMat = shader.location("uNormalMat");
        uvTransform = shader.location("uUvTransform");
        color = shader.location("uColor");
        emission = shader.location("uEmission");
        cutoff = shader.location("uCutoff");
        gloss = shader.location("uGloss");
        metallic = shader.location("uMetallic");
        return true;
    }
};

struct MeshEntry {
    // The cache key is a bare address, which the allocator may hand to new data once the old is
    // freed. The weak pointer tells the two apart without keeping the data alive.
    std::weak_ptr<const MeshData> source;
    std::vector<std::unique_ptr<GpuMesh>> parts;  // one per sub-mesh
    bool closed = false;                           // see isClosed
};

// Whether a mesh encloses a volume: every edge, with vertices at the same
// place taken as one (seams repeat them), borders exactly two triangles. From
// any direction the nearest surface of a closed mesh faces that way, so its
// back faces can be left out of the shadow map without changing it.
bool isClosed(const MeshData& data) {
    if (data.indices.empty() || data.indices.size() % 3 != 0) return false;
    // Places on a grid a ten-thousandth of the mesh's size: a seam's two ends
    // come out of sin and cos a rounding error apart.
    const Vec3 lo = data.boundsMin(), hi = data.boundsMax();
    // The floor of 1e-6 avoids a division by zero when the points all coincide. A mesh 2 units
    // across gets cells of 0.0002.
    const float cell = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f}) * 1e-4f;
    std::map<std::array<long, 3>, uint32_t> places;
    std::vector<uint32_t> place(data.positions.size());
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3 q = (data.positions[i] - lo) / cell;
        const std::array<long, 3> key{std::lround(q.x), std::lround(q.y), std::lround(q.z)};
        // emplace leaves an existing place untouched and returns it, so coinciding vertices share
        // a number. The size is read before the insertion, which numbers new places 0, 1, 2 and so
        // on.
        place[i] = places.emplace(key, static_cast<uint32_t>(places.size())).first->second;
    }
    std::unordered_map<uint64_t, int> edges;
    for (size_t t = 0; t < data.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t a = data.indices[t + k], b = data.indices[t + (k + 1) % 3];
            if (a >= place.size() || b >= place.size()) return false;
            const uint64_t pa = place[a], pb = place[b];
            if (pa == pb) continue;  // a degenerate edge (a pole)
            // The smaller place goes in the upper half, so an edge between places 3 and 7 has one
            // key whichever way a triangle runs along it.
            ++edges[std::min(pa, pb) << 32 | std::max(pa, pb)];
        }
    // A cube of 12 triangles has 18 distinct edges counted twice each, diagonals included, and is
    // closed. A single quad's four outer edges are counted once, so it is open and casts from both
    // sides.
    return std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; });
}

struct TextureEntry {
    std::weak_ptr<Texture> source;
    uint64_t revision = 0;
    GpuTexture gpu;
};

// An opaque mesh part of one camera's pass.
struct OpaqueDraw {
    // The pointers are borrowed for one camera's pass. `mesh` is held through a unique_ptr in
    // Impl::meshes, so it does not move when later gpuMesh calls add entries, and prune runs after
    // the passes are done.
    unsigned features;
    const Material* material;
    const GpuMesh* mesh;
    Mat4 model;
    bool doubleSided;
};

// A mesh part drawn into the shadow map.
struct ShadowDraw {
    int cutout;   // which depth program
    bool closed;  // back faces left out
    const GpuMesh* mesh;
    const Material* material;
    Mat4 model;
    uint64_t key;  // the same for this renderer part from frame to frame
};

// Something drawn after the opaque pass, sorted back to front.
struct Blended {
    // drawBlended casts `renderer` to the type that `kind` names, so the two must be set together.
    // `part` matters for MeshPart alone.
    enum class Kind : uint8_t { MeshPart, Sprite, Trail, Particles } kind;
    Renderer* renderer;
    size_t part = 0;
    float distance = 0.0f;
};

// Distance from the camera along its forward axis (what sorting needs).
float viewDepth(const Camera& cam, const Vec3& p) { return glm::dot(p - cam.object().position(), cam.object().forward()); }

// A ribbon along a trail's points, turned to face the camera.
void trailGeometry(const TrailRenderer& trail, const Vec3& camPos, const Vec3& camRight, std::vector<Vertex>& v,
                   std::vector<uint32_t>& idx) {
    const auto& pts = trail.points();
    v.reserve(pts.size() * 2);
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = pts[i].position;
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends; the first and last points use the one neighbour they have. Its length does not
        // matter, as `side` is normalised below.
        const Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
        Vec3 side = glm::cross(tangent, camPos - p);
        const float len = glm::length(side);
        // The cross product vanishes when the ribbon points straight at the camera or neighbouring
        // points coincide. The camera's right axis then stands in, which avoids dividing by zero.
        side = len > 1e-6f ? side / len : camRight;
        const Vec3 half = side * (0.5f * trail.widthAt(pts[i].age));
        const Color c = trail.colorAt(pts[i].age);
        // Needs at least two points, or n - 1 would be 0; drawCamera queues no shorter trail. Five
        // points get u = 0, 0.25, 0.5, 0.75 and 1.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        v.push_back({p - half, -glm::normalize(camPos - p), Vec2(u, 0.0f), c});
        v.push_back({p + half, -glm::normalize(camPos - p), Vec2(u, 1.0f), c});
        if (i + 1 < n) {
            // Two vertices per point: the piece from point 1 to point 2 starts at k = 2 and makes
            // the triangles 2, 3, 4 and 3, 5, 4.
            const auto k = static_cast<uint32_t>(i * 2);
            idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
}

// One camera-facing quad a particle.
void particleGeometry(const ParticleSystem& system, const Camera& cam, std::vector<Vertex>& v,
                      std::vector<uint32_t>& idx) {
    v.reserve(system.particles().size() * 4);
    idx.reserve(system.particles().size() * 6);
    // The quads share the camera's own axes, so they lie parallel to the view plane instead of
    // each turning towards the camera's position.
    const Vec3 camRight = cam.object().right(), camUp = cam.object().up();
    const Vec3 normal = -cam.object().forward();
    for (const Particle& p : system.particles()) {
        const Vec3 r = camRight * (0.5f * p.size), u = camUp * (0.5f * p.size);
        // First vertex of this quad: the second particle has k = 4 and the indices 4, 5, 6 and 4,
        // 6, 7.
        const auto k = static_cast<uint32_t>(v.size());
        v.push_back({p.position - r - u, normal, Vec2(0, 0), p.color});
        v.push_back({p.position + r - u, normal, Vec2(1, 0), p.color});
        v.push_back({p.position + r + u, normal, Vec2(1, 1), p.color});
        v.push_back({p.position - r + u, normal, Vec2(0, 1), p.color});
        idx.insert(idx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
}

}  // namespace

struct GlRenderer::Impl {
    std::array<std::unique_ptr<SurfaceProgram>, kSurfaceVariants> surfaces;
    std::array<bool, kSurfaceVariants> surfaceFailed{};
    // What useSurface last made current. Code that uses another program makes this stale, so
    // drawContactShadows puts the surface program back, while drawScene and buildAllPrograms reset
    // the pointer.
    SurfaceProgram* currentSurface = nullptr;
    Shader bright, blur, composite, contact;
    Shader shadowDepth[2];  // plain, cut-out
    GLint shadowModel[2] = {-1, -1};
    GLuint frameBuffer = 0;  // the uniform buffer behind the frame block
    FrameBlock frame;
    UiRenderer ui;  // canvases over the scene, and the overlay
    RenderTarget scene;  // the scene's colour (output 0) and emission (output 1), with depth
    ShadowMap shadowMap;
    bool shadowMapOk = false;
    BoundsCache bounds;
    GpuMesh disc;  // unit square in x-z (±1), for contact shadows
    std::vector<ContactShadow> contacts;
    std::vector<OpaqueDraw> opaque;  // a camera's opaque mesh parts
    std::vector<Blended> blended;    // and what it draws after them
    std::vector<Light*> lights;      // the frame's lights in a camera's order
    std::vector<ShadowDraw> shadowDraws;
    std::vector<ShadowCasterCache::Caster> casterList;
    ShadowCasterCache casterCache;
    ShadowFrustum lastFrustum;  // the light's box of the last frame with shadows
    std::unordered_map<const MeshData*, MeshPrimitive> curved;  // the built-in shapes with coarser versions
    RenderTarget bloomA, bloomB;
    GLuint emptyVao = 0;
    GpuTexture white;
    GpuTexture softDot;  // particles without a texture
    std::unordered_map<const MeshData*, MeshEntry> meshes;
    std::unordered_map<const Texture*, TextureEntry> textures;
    // A pool for geometry made during the frame. draw sets dynamicUsed back to 0, so the meshes
    // are reused from frame to frame, while each draw within a frame gets one of its own.
    std::vector<std::unique_ptr<GpuMesh>> dynamicMeshes;
    size_t dynamicUsed = 0;
    // Points at the renderer's stats_. draw sets it at its start, and gpuMesh and drawMesh write
    // through it, so neither may run before the first draw.
    RenderStats* stats = nullptr;
    bool ready = false;

    // Calls into GL, so the context must still be current when the renderer is destroyed.
    ~Impl() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (frameBuffer) glDeleteBuffers(1, &frameBuffer);
    }

    // ---- resources

    const std::vector<std::unique_ptr<GpuMesh>>& gpuMesh(const std::shared_ptr<const MeshData>& data) {
        MeshEntry& e = meshes[data.get()];
        // Uploads on first use, and again when the address now belongs to other data. The
        // reference returned stays valid while more meshes are added, since an unordered_map does
        // not move its elements; prune may end it.
        if (e.source.expired() || e.source.lock() != data || e.parts.empty()) {
            e.source = data;
            e.parts.clear();
            std::vector<Vertex> v(data->positions.size());
            for (size_t i = 0; i < v.size(); ++i) {
                v[i].position = data->positions[i];
                // Normals, texture coordinates and colours may be shorter than the positions or
                // missing; those vertices keep the defaults of Vertex.
                if (i < data->normals.size()) v[i].normal = data->normals[i];
                if (i < data->uvs.size()) v[i].uv = data->uvs[i];
                if (i < data->colors.size()) v[i].color = data->colors[i];
            }
            for (size_t s = 0; s < data->subMeshCount(); ++s) {
                const SubMesh sm = data->subMesh(s);
                // Each part gets the full vertex array and its own slice of the indices, so the
                // indices need no rebasing. A mesh with three sub-meshes uploads its vertices
                // three times.
                const auto first = data->indices.begin() + sm.firstIndex;
                std::vector<uint32_t> idx(first, first + sm.indexCount);
                auto gpu = std::make_unique<GpuMesh>();
                gpu->upload(v, idx);
                e.parts.push_back(std::move(gpu));
            }
            e.closed = isClosed(*data);
            ++stats->meshesUploaded;
        }
        return e.parts;
    }

    // The data to draw for a mesh whose curves are `pixels` in radius where it
    // lands: the built-in curved shapes have coarser versions, used where
    // their outline stays within `tolerance` pixels of the full one.
    std::shared_ptr<const MeshData> detailFor(const std::shared_ptr<const MeshData>& data, float pixels,
                                              float tolerance = 0.4f) {
        // Filled on the first call. The lookup goes by address, so the shared built-in data is
        // recognised, but a copy of the same shape is drawn at full detail.
        if (curved.empty())
            for (MeshPrimitive k : {MeshPrimitive::Sphere, MeshPrimitive::Cylinder, MeshPrimitive::Capsule})
                curved[primitiveMesh(k).get()] = k;
        const auto it = curved.find(data.get());
        if (it == curved.end()) return data;
        // A polygon of n sides strays from its circle by r (1 - cos(π / n)).
        for (int level = kPrimitiveLodLevels - 1; level > 0; --level) {
            // Tries the highest level first and takes the first that fits. With 16 sides the stray
            // is about 0.0192 of the radius: 20 pixels give 0.38, within the tolerance of 0.4,
            // while 21 give 0.403 and move on to the next level.
            const float stray = 1.0f - std::cos(kPi / static_cast<float>(primitiveLodSegments(level)));
            if (pixels * stray < tolerance) return primitiveMeshLod(it->second, level);
        }
        // Also the result for an infinite `pixels`, with which callers ask for full detail.
        return data;
    }

    // World radius of the round parts of a built-in shape (0.5 across in its
    // own units) under the renderer's scale: the largest, to be safe.
    static float curveRadius(const MeshRenderer& mr) {
        // The absolute value makes a mirrored object count by its size: a scale of (2, -6, 2)
        // gives a radius of 3.
        const Vec3 s = glm::abs(mr.object().lossyScale());
        return 0.5f * std::max({s.x, s.y, s.z});
    }

    void bindTexture(const std::shared_ptr<Texture>& tex, int unit, const GpuTexture& fallback) {
        if (!tex || tex->empty()) {
            fallback.bind(unit);
            return;
        }
        TextureEntry& e = textures[tex.get()];
        // A higher or lower revision means that the pixels changed in place. Wrap, filter and
        // mipmaps are applied in this branch too, so a change to them takes effect with the next
        // upload.
        if (e.source.expired() || e.source.lock() != tex || e.revision != tex->revision() || !e.gpu.id()) {
            e.source = tex;
            e.revision = tex->revision();
            e.gpu.upload(tex->width(), tex->height(), tex->pixels().data(), tex->wrap == TextureWrap::Repeat);
            const bool point = tex->filter == TextureFilter::Point;
            // Filter calls act on the texture currently bound, so they have to follow the upload
            // before another texture is bound.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            point ? GL_NEAREST : (tex->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        }
        e.gpu.bind(unit);
    }

    GpuMesh& nextDynamicMesh() {
        // Grows the pool by one when the frame needs more than earlier frames did. The meshes sit
        // behind pointers, so references already given out survive the growth.
        if (dynamicUsed == dynamicMeshes.size()) dynamicMeshes.push_back(std::make_unique<GpuMesh>());
        return *dynamicMeshes[dynamicUsed++];
    }

    // Drops uploads whose source data is gone.
    void prune() {
        // The caches hold weak pointers, so they never keep a mesh or texture alive. Without this
        // the GPU copies of dropped data would pile up.
        std::erase_if(meshes, [](const auto& kv) { return kv.second.source.expired(); });
        std::erase_if(textures, [](const auto& kv) { return kv.second.source.expired(); });
    }

    // ---- state

    void setBlend(BlendMode mode) {
        switch (mode) {
            case BlendMode::Opaque:
            case BlendMode::Cutout:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case BlendMode::Transparent:
                // Blended surfaces are still tested against depth but do not write it, so one of
                // them cannot hide another that is drawn later.
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds to what is there, scaled by the source's alpha, so overlapping additive
                // surfaces look the same in either order.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
    }

    // The program for a set of features, built the first time it is asked
    // for; nullptr (and one warning) when the driver refuses it.
    SurfaceProgram* surfaceProgram(unsigned features) {
        std::unique_ptr<SurfaceProgram>& p = surfaces[features];
        // A refused variant is remembered, so the driver is not asked to compile it again for
        // every draw that wants it.
        if (!p && !surfaceFailed[features]) {
            auto built = std::make_unique<SurfaceProgram>();
            std::string error;
            if (built->build(features, error)) p = std::move(built);
            else {
                surfaceFailed[features] = true;
                log::warning("renderer", "surface program " + std::to_string(features) + ": " + error);
            }
        }
        return p.get();
    }

    // What a surface needs drawn with a material. `texture` replaces its main
    // texture when set; `forceMainTex` when the caller binds one itself.
    unsigned surfaceFeatures(const Material* m, const std::shared_ptr<Texture>& texture, bool allowLit, bool receives,
                             bool forceMainTex = false) const {
        // Stands in for a missing material, so a renderer without one gets the features of a
        // default Material. applyMaterial does the same, which keeps the two in step.
        static const Material plain;
        if (!m) m = &plain;
        unsigned f = 0;
        if (allowLit && m->lit) f |= kLit;
        if (m->blend == BlendMode::Cutout) f |= kCutout;
        const std::shared_ptr<Texture> main = texture ? texture : m->mainTexture();
        if (forceMainTex || (main && !main->empty())) f |= kMainTex;
        const std::shared_ptr<Texture> glow = m->getTexture(Material::kEmissionMap);
        if (glow && !glow->empty()) f |= kEmissionMap;
        // Reads the shadow light's index from the frame block, so uploadFrameBlock has to run for
        // a camera before its parts are collected. A lit, textured part that receives shadows
        // comes out as 1 + 4 + 16 = 21.
        if ((f & kLit) && receives && frame.counts.z >= 0) f |= kShadowed;
        return f;
    }

    SurfaceProgram* useSurface(unsigned features) {
        // Returns null for a variant that could not be built and clears currentSurface with it.
        // Callers must stop there, because applyMaterial and setModel dereference currentSurface.
        SurfaceProgram* p = surfaceProgram(features);
        if (p && p != currentSurface) p->shader.use();
        currentSurface = p;
        return p;
    }

    // Surface uniforms of a material on the current program. `tint`
    // multiplies its colour; `texture` replaces its main texture when set.
    void applyMaterial(const Material* m, const Color& tint, const std::shared_ptr<Texture>& texture,
                       bool useTextureTransform) {
        static const Material plain;
        if (!m) m = &plain;
        const SurfaceProgram& p = *currentSurface;
        Shader::set(p.color, Vec4(m->color() * tint));
        glUniform3f(p.emission, m->emissionColor().r, m->emissionColor().g, m->emissionColor().b);
        Shader::set(p.cutoff, m->getFloat(Material::kCutoff));
        Shader::set(p.gloss, clamp01(m->getFloat(Material::kGlossiness)));
        Shader::set(p.metallic, clamp01(m->getFloat(Material::kMetallic)));
        if (useTextureTransform) Shader::set(p.uvTransform, Vec4(m->textureScale, m->textureOffset));
        // Units that the variant does not sample are left alone, which saves binds. The feature
        // bits must come from the same material and texture as this call, or the sampler would see
        // an earlier draw's texture.
        if (p.features & kMainTex) bindTexture(texture ? texture : m->mainTexture(), 0, white);
        if (p.features & kEmissionMap) bindTexture(m->getTexture(Material::kEmissionMap), 1, white);
    }

    void setModel(const Mat4& model) {
        Shader::set(currentSurface->model, model);
        // The inverse transpose keeps normals perpendicular under uneven scale. Stretched by (2,
        // 1, 1), the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5,
        // 1, 0); their dot product is still 0.
        Shader::set(currentSurface->normalMat, Mat4(glm::transpose(glm::inverse(glm::mat3(model)))));
    }

    void drawMesh(const GpuMesh& mesh) {
        mesh.draw();
        ++stats->drawCalls;
    }

    // ---- shadows

    // The box over everything that casts or receives shadows.
    BoundsCache::Box shadowScene(const std::vector<MeshRenderer*>& meshes, const std::vector<BoundsCache::Box>& boxes) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        // Starts inside out, so the first box replaces both corners. With nothing to cover it is
        // returned that way, with min above max.
        BoundsCache::Box box{Vec3(inf), Vec3(-inf)};
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshRenderer* mr = meshes[i];
            // Receivers count as well as casters, because the shadow map has to cover the places
            // where shadows land. The negated comparison drops empty boxes and also those with a
            // NaN.
            if (!mr->enabled() || !(mr->castShadows || mr->receiveShadows) || !(boxes[i].min.x <= boxes[i].max.x))
                continue;
            box.min = glm::min(box.min, boxes[i].min);
            box.max = glm::max(box.max, boxes[i].max);
        }
        return box;
    }

    // World boxes of the mesh renderers, in their order; empty (min > max)
    // for those with nothing to draw.
    void meshBoxes(const std::vector<MeshRenderer*>& meshes, std::vector<BoundsCache::Box>& out) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        // Skipped renderers keep their inside-out box, so out[i] belongs to meshes[i] throughout;
        // the later passes index both lists with the same i.
        out.assign(meshes.size(), BoundsCache::Box{Vec3(inf), Vec3(-inf)});
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshRenderer* mr = meshes[i];
            if (!mr->enabled()) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty()) continue;
            out[i] = worldBox(bounds.of(data), mr->object().localToWorld());
        }
    }

    // Casters outside the light's box are left out: they would land off the map.
    void drawShadowCasters(const std::vector<MeshRenderer*>& meshes, const std::vector<BoundsCache::Box>& boxes,
                           const ShadowFrustum& frustum, bool keepStill) {
        // Grouped by program, culling and mesh, as the camera passes are.
        shadowDraws.clear();
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshRenderer* mr = meshes[i];
            if (!mr->enabled() || !mr->castShadows) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty() || outsideClip(frustum.viewProj, boxes[i])) continue;
            // The curves' radius in shadow-map texels: 1 unit at 0.05 units a texel is 20. The
            // detail is thus chosen by the light's view, and may differ from the one a camera
            // draws.
            const float texels = curveRadius(*mr) / frustum.texelWorld;
            // Shadow edges are filtered over three texels: near a texel of outline is lost in them.
            const std::shared_ptr<const MeshData> drawn = detailFor(data, texels, 0.8f);
            const auto& parts = gpuMesh(drawn);
            // The parameter `meshes` hides the cache of the same name, hence this->.
            const bool closed = this->meshes[drawn.get()].closed;  // the entry gpuMesh filled
            const auto& mats = mr->sharedMaterials();
            const Mat4 model = mr->object().localToWorld();
            bool any = false;
            for (size_t s = 0; s < parts.size(); ++s) {
                // With fewer materials than parts the last one serves the rest: three parts and
                // two materials use 0, 1, 1.
                const Material* m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
                // See-through parts cast no shadow.
                if (m && (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive)) continue;
                const int cutout = m && m->blend == BlendMode::Cutout ? 1 : 0;
                // Renderer and part make the key (user-space pointers leave the top bits free).
                const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mr)) ^ (uint64_t{s} << 48);
                shadowDraws.push_back(ShadowDraw{cutout, closed, parts[s].get(), m, model, key});
                any = true;
            }
            if (any) ++stats->shadowCasters;
        }
        std::stable_sort(shadowDraws.begin(), shadowDraws.end(), [](const ShadowDraw& a, const ShadowDraw& b) {
            if (a.cutout != b.cutout) return a.cutout < b.cutout;
            if (a.closed != b.closed) return a.closed < b.closed;
            // std::less gives a consistent order for unrelated pointers, which a plain < does not
            // promise.
            return std::less<const GpuMesh*>()(a.mesh, b.mesh);
        });

        // The plan names draws by their index in shadowDraws, so the list must be sorted before
        // planning and left as it is until both lists are drawn. `toKeep` goes into a depth layer
        // that lasts from frame to frame, `everyFrame` is drawn anew each time, and `direct` does
        // without the kept layer.
        ShadowCasterCache::Plan plan;
        if (keepStill) {
            casterList.clear();
            for (const ShadowDraw& sd : shadowDraws)
                casterList.push_back({sd.key, sd.mesh->revision(), sd.model, sd.cutout == 0});
            plan = casterCache.plan(casterList, frustum.viewProj);
        } else {
            // Forgets the kept casters, so that switching the option on again starts from a fresh
            // layer.
            casterCache.invalidate();
            plan = ShadowCasterCache::drawAll(shadowDraws.size());
        }
        if (!plan.direct && !plan.toKeep.empty()) {
            if (!shadowMap.bindKeptTarget()) {
                // No room for a kept layer: draw everything every frame.
                casterCache.invalidate();
                plan = ShadowCasterCache::drawAll(shadowDraws.size());
            } else {
                // Without `redraw` the new casters are added to the depth already kept, so the
                // layer must not be cleared.
                if (plan.redraw) clearShadowTarget();
                drawShadowList(plan.toKeep, frustum.viewProj);
            }
        }
        stats->shadowCastersKept = static_cast<int>(casterCache.kept());
        // drawShadowList draws into whatever is bound, so the frame's target is prepared first:
        // cleared when drawing directly, or filled from the kept layer when moving casters go on
        // top. With no moving casters the copy is skipped and the kept layer itself is sampled.
        if (plan.direct) {
            shadowMap.bindTarget();
            clearShadowTarget();
        } else if (!plan.everyFrame.empty()) {
            shadowMap.copyKeptToFrame();
        }
        shadowMap.sampleKept(!plan.direct && plan.everyFrame.empty());
        drawShadowList(plan.everyFrame, frustum.viewProj);
    }

    void clearShadowTarget() {
        // glClear obeys both the scissor box and the depth mask, so a leftover of either would
        // leave old depth behind.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Draws some of `shadowDraws` (indices in their order) into the bound target.
    void drawShadowList(const std::vector<size_t>& which, const Mat4& lightViewProj) {
        if (which.empty()) return;
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Open meshes (planes) cast from either side; closed ones from the
        // faces towards the light only, which is the same depth for half the work.
        glDisable(GL_CULL_FACE);
        // Mirrors GL's culling state, so it is switched only where the sorted list goes from open
        // to closed meshes.
        bool culling = false;
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, so that a lit surface does not shadow
        // itself through rounding.
        glPolygonOffset(1.5f, 2.0f);  // slope-scaled: steep faces need more
        int current = -1;
        for (size_t i : which) {
            const ShadowDraw& sd = shadowDraws[i];
            if (sd.closed != culling) {
                culling = sd.closed;
                if (culling) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
            }
            Shader& sh = shadowDepth[sd.cutout];
            // The light's matrix belongs to the program and is the same for the whole list, so it
            // is set once after each switch. The sort keeps the switches to one at most.
            if (sd.cutout != current) {
                sh.use();
                sh.set("uLightViewProj", lightViewProj);
                current = sd.cutout;
            }
            Shader::set(shadowModel[sd.cutout], sd.model);
            // A cut-out draw has a material for certain: drawShadowCasters sets the flag from the
            // material's own blend mode.
            if (sd.cutout) {
                const Material* m = sd.material;
                sh.set("uAlpha", m->color().a);
                sh.set("uCutoff", m->getFloat(Material::kCutoff));
                sh.set("uUvTransform", Vec4(m->textureScale, m->textureOffset));
                bindTexture(m->mainTexture(), 0, white);
            }
            drawMesh(*sd.mesh);
        }
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void drawContactShadows(const Camera& cam) {
        // The state is set up at the first disc this camera sees; a camera without discs changes
        // nothing.
        bool any = false;
        for (const ContactShadow& c : contacts) {
            if (!cam.drawsLayer(c.layer)) continue;
            if (!any) {
                contact.use();
                glEnable(GL_BLEND);
                // Multiplies the picture by the disc's output: 0.6 over a pixel of 0.5 leaves 0.3,
                // and 1 leaves the pixel as it was.
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                // Negative offsets pull the disc towards the viewer, so it does not flicker
                // against the surface it lies on.
                glPolygonOffset(-1.0f, -2.0f);
                any = true;
            }
            const Vec3 n = c.normal;
            // Needs a helper axis that is not parallel to the normal. For n = (0, 0, 1) the z axis
            // would give a zero cross product and a failed normalisation, so the x axis is used
            // from |n.z| = 0.9 upwards.
            const Vec3 t1 = glm::normalize(glm::cross(n, std::abs(n.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0)));
            const Vec3 t2 = glm::cross(t1, n);
            Mat4 model(1.0f);
            // The columns are the square's x axis, its normal, its z axis and its position: the
            // unit square is stretched to the radius, laid on the surface and lifted by 2% of the
            // radius (0.01 for a radius of 0.5).
            model[0] = Vec4(t1 * c.radius, 0.0f);
            model[1] = Vec4(n, 0.0f);
            model[2] = Vec4(t2 * c.radius, 0.0f);
            model[3] = Vec4(c.centre + n * (0.02f * c.radius), 1.0f);
            contact.set("uModel", model);
            contact.set("uOpacity", c.opacity);
            drawMesh(disc);
        }
        if (!any) return;
        glDisable(GL_POLYGON_OFFSET_FILL);
        setBlend(BlendMode::Opaque);
        // The disc's program is current in GL, but currentSurface still names the last surface.
        // Without this, useSurface would take that program for the current one and skip the
        // switch.
        if (currentSurface) currentSurface->shader.use();
    }

    // ---- a camera's pass

    // The frame block for a camera: its view and the lights, directional ones
    // first, then the nearest. Returns how many lights it holds.
    int uploadFrameBlock(const Camera& cam, const std::vector<Light*>& allLights, const Light* shadowCaster,
                         const RenderSettings& settings) {
        FrameBlock& fb = frame;
        const Vec3 camPos = cam.object().position();
        fb.viewProj = cam.projectionMatrix() * cam.viewMatrix();
        fb.cameraPos = Vec4(camPos, 1.0f);
        fb.ambient = Vec4(Vec3(settings.ambient), 1.0f);
        // Sorts a copy, as the order depends on this camera and the frame's list is shared by them
        // all.
        lights = allLights;
        std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
            const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
            if (da != db) return da;
            return glm::length(a->object().position() - camPos) < glm::length(b->object().position() - camPos);
        });
        // Whatever lies past the limit is dropped, farthest lights first: 11 lights with maxLights
        // at 20 give 8.
        const int lightCount = std::min<int>(static_cast<int>(lights.size()), std::clamp(settings.maxLights, 0, kMaxLights));
        fb.counts = glm::ivec4(0, lightCount, -1, 0);
        for (int i = 0; i < lightCount; ++i) {
            const Light& l = *lights[static_cast<size_t>(i)];
            const auto n = static_cast<size_t>(i);
            // Stays -1 when there is no shadow light or it fell past the limit; this camera's
            // surfaces are then built without shadows.
            if (&l == shadowCaster) fb.counts.z = i;
            const bool directional = l.type == LightType::Directional;
            // Directional lights come first, so the last write leaves their number.
            if (directional) fb.counts.x = i + 1;
            // w is one over the squared range (0.01 for a range of 10) and 0 for a directional
            // light, which has no falloff. draw has already left out other lights whose range is
            // not positive, so this cannot divide by zero.
            fb.lightPos[n] = Vec4(l.object().position(), directional ? 0.0f : 1.0f / (l.range * l.range));
            fb.lightColor[n] = Vec4(Vec3(l.color) * l.intensity, 1.0f);
            // w is the cosine of half the cone: 60 degrees across gives cos 30 = 0.866. -2 lies
            // below every cosine, so it marks a light without a cone.
            fb.lightDir[n] = Vec4(glm::normalize(l.direction()),
                                  l.type == LightType::Spot ? std::cos(0.5f * l.spotAngle * kDegToRad) : -2.0f);
        }
        glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
        // Gives the buffer new storage for each camera, so the driver can keep the old contents
        // for draws still waiting.
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &fb, GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameBuffer);
        return lightCount;
    }

    // The camera's opaque mesh parts into `opaque`, its blended ones into
    // `blended` (both emptied first). Renderers wholly outside the camera's
    // view are left out; `viewHeight` is its height in pixels.
    void collectMeshParts(const Camera& cam, const std::vector<MeshRenderer*>& renderers,
                          const std::vector<BoundsCache::Box>& boxes, float viewHeight) {
        opaque.clear();
        blended.clear();
        const Mat4 proj = cam.projectionMatrix();
        const Mat4 viewProj = proj * cam.viewMatrix();
        for (size_t i = 0; i < renderers.size(); ++i) {
            MeshRenderer* mr = renderers[i];
            if (!mr->enabled() || !cam.drawsLayer(mr->object().layer())) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty()) continue;
            if (outsideClip(viewProj, boxes[i])) {
                // Counted per camera: a mesh that two cameras miss adds two.
                ++stats->culled;
                continue;
            }
            // Radius in pixels of its curves, from the depth of its centre.
            const Vec3 centre = 0.5f * (boxes[i].min + boxes[i].max);
            const float radius = 0.5f * glm::length(boxes[i].max - boxes[i].min);
            const float w = (viewProj * Vec4(centre, 1.0f)).w;
            // For a perspective camera w is the depth, so a radius of 0.5 at depth 10, with
            // proj[1][1] = 1.732 and a height of 1080, covers 0.5 * 1.732 * 540 / 10 = 46.8
            // pixels. When the camera is as near as the box's own radius, the size means nothing
            // and full detail is asked for.
            const float pixels = w > radius ? curveRadius(*mr) * proj[1][1] * 0.5f * viewHeight / w
                                            : std::numeric_limits<float>::infinity();
            const auto& parts = gpuMesh(detailFor(data, pixels));
            const auto& mats = mr->sharedMaterials();
            const Mat4 model = mr->object().localToWorld();
            for (size_t s = 0; s < parts.size(); ++s) {
                const Material* m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
                if (m && (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive)) {
                    // Sorted by the object's position, not the part's, so the blended parts of one
                    // mesh share a distance and the stable sort keeps their order.
                    blended.push_back({Blended::Kind::MeshPart, mr, s, viewDepth(cam, mr->object().position())});
                    continue;
                }
                opaque.push_back({surfaceFeatures(m, nullptr, true, mr->receiveShadows), m, parts[s].get(), model,
                                  m && m->doubleSided});
            }
        }
    }

    // `opaque`, grouped by program, material and mesh so that uniforms and
    // state change as little as possible.
    void drawOpaque() {
        std::stable_sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
            if (a.features != b.features) return a.features < b.features;
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            return std::less<const GpuMesh*>()(a.mesh, b.mesh);
        });
        glEnable(GL_CULL_FACE);
        bool culling = true;
        setBlend(BlendMode::Opaque);
        // Uniform values belong to a program, so both are tracked: the same material has to be
        // applied again after a switch to another program.
        const SurfaceProgram* appliedTo = nullptr;
        const Material* applied = nullptr;
        for (const OpaqueDraw& o : opaque) {
            SurfaceProgram* p = useSurface(o.features);
            // A variant that the driver refused is skipped, and the rest of the list is still
            // drawn.
            if (!p) continue;
            if (p != appliedTo || o.material != applied) {
                applyMaterial(o.material, Color(1.0f), nullptr, true);
                appliedTo = p;
                applied = o.material;
            }
            // Equal means that the state is wrong for this part: culling on for a double-sided
            // one, or off for a single-sided one.
            if (culling == o.doubleSided) {
                culling = !o.doubleSided;
                if (culling) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
            }
            setModel(o.model);
            drawMesh(*o.mesh);
        }
        if (!culling) glEnable(GL_CULL_FACE);
    }

    // `blended`, by sorting order, then back to front.
    void drawBlended(const Camera& cam) {
        std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            // sortingOrder outranks distance: a renderer of order 1 is drawn over one of order 0
            // even when it is farther away.
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        });
        glDisable(GL_CULL_FACE);
        for (const Blended& b : blended) {
            const Material* m = b.renderer->sharedMaterial();
            // Without a material the surface counts as transparent. drawBlendedPart sets the mode
            // again from its own part's material, as this looks at the renderer's shared one.
            setBlend(m && m->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent);
            switch (b.kind) {
                case Blended::Kind::MeshPart: drawBlendedPart(*static_cast<MeshRenderer*>(b.renderer), b.part); break;
                case Blended::Kind::Sprite: drawSprite(*static_cast<SpriteRenderer*>(b.renderer), m); break;
                case Blended::Kind::Trail: {
                    std::vector<Vertex> v;
                    std::vector<uint32_t> idx;
                    trailGeometry(*static_cast<TrailRenderer*>(b.renderer), cam.object().position(),
                                  cam.object().right(), v, idx);
                    drawDynamic(v, idx, m, false);
                    break;
                }
                case Blended::Kind::Particles: {
                    std::vector<Vertex> v;
                    std::vector<uint32_t> idx;
                    particleGeometry(*static_cast<ParticleSystem*>(b.renderer), cam, v, idx);
                    drawDynamic(v, idx, m, true);
                    break;
                }
            }
        }
        // Turns depth writes back on, which the clears and the opaque parts of a later camera rely
        // on.
        setBlend(BlendMode::Opaque);
    }

    void drawBlendedPart(const MeshRenderer& mr, size_t part) {
        const auto& mats = mr.sharedMaterials();
        // The list cannot be empty and the material cannot be null here, because collectMeshParts
        // queues a part only after seeing a blended material on it.
        const Material* pm = mats[std::min(part, mats.size() - 1)].get();
        setBlend(pm->blend);
        if (!pm->doubleSided) glEnable(GL_CULL_FACE);
        if (!useSurface(surfaceFeatures(pm, nullptr, true, mr.receiveShadows))) return;
        setModel(mr.object().localToWorld());
        applyMaterial(pm, Color(1.0f), nullptr, true);
        drawMesh(*gpuMesh(mr.mesh())[part]);
        glDisable(GL_CULL_FACE);
    }

    void drawSprite(const SpriteRenderer& sr, const Material* m) {
        // Moves a centred quad so that the pivot lands on the object's origin: (0.5, 0.5) gives no
        // shift, and (0, 0) with a size of 2 by 1 shifts it by (1, 0.5).
        const Vec3 offset((0.5f - sr.pivot.x) * sr.size.x, (0.5f - sr.pivot.y) * sr.size.y, 0.0f);
        const Mat4 model = glm::scale(glm::translate(sr.object().localToWorld(), offset), Vec3(sr.size, 1.0f));
        if (!useSurface(surfaceFeatures(m, sr.sprite, false, false))) return;
        setModel(model);
        applyMaterial(m, sr.color, sr.sprite, false);
        // A flip is a scale of -1 and an offset of 1, which takes u = 0.25 to 0.75. It is written
        // for unflipped sprites too, since the program keeps the value from its last draw.
        Shader::set(currentSurface->uvTransform, Vec4(sr.flipX ? -1.0f : 1.0f, sr.flipY ? -1.0f : 1.0f,
                                                      sr.flipX ? 1.0f : 0.0f, sr.flipY ? 1.0f : 0.0f));
        drawMesh(*gpuMesh(primitiveMesh(MeshPrimitive::Quad))[0]);
    }

    // Geometry made this frame (a trail, particles) with a material; particles
    // without a texture get the soft dot.
    void drawDynamic(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx, const Material* m, bool particles) {
        GpuMesh& mesh = nextDynamicMesh();
        mesh.upload(v, idx, true);
        if (!useSurface(surfaceFeatures(m, nullptr, false, false, particles))) return;
        // Trail and particle vertices are already in world space.
        setModel(Mat4(1.0f));
        applyMaterial(m, Color(1.0f), nullptr, true);
        // Has to follow applyMaterial, which has just bound the white fallback to unit 0. The
        // forced main-texture feature above makes the program sample that unit.
        if (particles && (!m || !m->mainTexture())) softDot.bind(0);
        drawMesh(mesh);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) {
    Impl& d = *impl_;
    // The commonest surfaces are built now, so a driver that refuses them
    // says so here; the other variants are built when first drawn.
    bool built = true;
    // Variants 0, 1 and 17: unlit, lit, and lit with shadows. build leaves its message in `error`
    // when it fails.
    for (unsigned f : {0u, unsigned(kLit), kLit | kShadowed}) {
        auto p = std::make_unique<SurfaceProgram>();
        if (!(built = p->build(f, error))) break;
        d.surfaces[f] = std::move(p);
    }
    // The chain stops at the first failure, so `error` describes that program. `ready` is then
    // still false.
    if (!built || !buildProgram(d.bright, 0, shaders::kFullscreenVert, shaders::kGlowBrightFrag, error) ||
        !buildProgram(d.blur, 0, shaders::kFullscreenVert, shaders::kGlowBlurFrag, error) ||
        !buildProgram(d.composite, 0, shaders::kFullscreenVert, shaders::kCompositeFrag, error) ||
        !buildProgram(d.shadowDepth[0], 0, shaders::kShadowDepthVert, shaders::kShadowDepthFrag, error) ||
        !buildProgram(d.shadowDepth[1], kCutout, shaders::kShadowDepthVert, shaders::kShadowDepthFrag, error) ||
        !buildProgram(d.contact, 0, shaders::kSurfaceVert, shaders::kContactDiscFrag, error)) {
        error = "renderer: " + error;
        return false;
    }
    // The disc uses the surface vertex shader, so it reads the same frame block for its camera.
    d.contact.bindBlock("Frame", kFrameBinding);
    glGenBuffers(1, &d.frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, d.frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &d.frame, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, d.frameBuffer);
    if (!d.ui.init(error)) {
        error = "renderer: " + error;
        return false;
    }
    // The full-screen passes use no vertex buffers, yet a core-profile context refuses to draw
    // without a vertex array bound.
    glGenVertexArrays(1, &d.emptyVao);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    d.white.upload(1, 1, whitePixel);
    // A round spot with a soft edge, for particles that have no texture.
    constexpr int kDot = 32;
    std::vector<uint8_t> dot(static_cast<size_t>(kDot * kDot * 4));
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres mapped to -1..1: column 0 lies at -0.96875 and column 31 at 0.96875,
            // so the spot is symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &dot[static_cast<size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The square root fills out the linear falloff: halfway from centre to edge the alpha
            // is 0.71 of full, not 0.5.
            p[3] = static_cast<uint8_t>(std::lround(std::sqrt(a) * 255.0f));
        }
    d.softDot.upload(kDot, kDot, dot.data(), false);
    d.disc.upload({{Vec3(-1, 0, -1), Vec3(0, 1, 0), Vec2(0, 0), Vec4(1.0f)},
                   {Vec3(1, 0, -1), Vec3(0, 1, 0), Vec2(1, 0), Vec4(1.0f)},
                   {Vec3(1, 0, 1), Vec3(0, 1, 0), Vec2(1, 1), Vec4(1.0f)},
                   {Vec3(-1, 0, 1), Vec3(0, 1, 0), Vec2(0, 1), Vec4(1.0f)}},
                  {0, 1, 2, 0, 2, 3});
    // Made here to learn whether the driver can do it at all; drawShadowMap resizes it to the size
    // in force each frame.
    d.shadowMapOk = d.shadowMap.resize(std::max(256, targetSizes().shadowMap));
    if (!d.shadowMapOk) log::warning("renderer", "no shadow map (the driver refused a depth texture)");
    for (int i = 0; i < 2; ++i) {
        d.shadowDepth[i].use();
        d.shadowDepth[i].set("uMainTex", 0);
        // The identity transform. drawShadowList replaces it for cut-outs and leaves the plain
        // program's as it is.
        d.shadowDepth[i].set("uUvTransform", Vec4(1, 1, 0, 0));
        d.shadowModel[i] = d.shadowDepth[i].location("uModel");
    }
    d.contact.use();
    // Uniforms stay with their program, so these constants are set once, and drawContactShadows
    // sends just the model and the opacity.
    d.contact.set("uUvTransform", Vec4(1, 1, 0, 0));
    d.contact.set("uNormalMat", Mat4(1.0f));
    glUseProgram(0);
    d.ready = true;
    return true;
}

bool GlRenderer::buildAllPrograms(std::string& error) {
    Impl& d = *impl_;
    for (unsigned f = 0; f < kSurfaceVariants; ++f) {
        if (d.surfaces[f]) continue;
        auto p = std::make_unique<SurfaceProgram>();
        // Stops at the first refusal; the variants built before it are kept and skipped by a later
        // call.
        if (!p->build(f, error)) {
            error = "renderer: surface program " + std::to_string(f) + ": " + error;
            return false;
        }
        d.surfaces[f] = std::move(p);
        d.surfaceFailed[f] = false;
    }
    glUseProgram(0);
    // Building made other programs current, so the remembered one no longer holds.
    d.currentSurface = nullptr;
    return true;
}

std::string GlRenderer::driverName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString returns null when it fails, for instance with no current context.
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Needs the gl:: qualifier, or the name would find this member function itself.
TargetSizes GlRenderer::targetSizes() const { return gl::targetSizes(width_, height_, settings_); }

void GlRenderer::setViewport(int width, int height) {
    // A window can shrink to 0 by 0; at least one pixel keeps later divisions by a size from
    // meeting zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// What one frame draws, gathered from the world once.
struct GlRenderer::Frame {
    // Lives for one draw and holds bare component pointers, so no component may be destroyed until
    // the passes are over.
    explicit Frame(Engine& e) : engine(e) {}
    Engine& engine;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;  // enabled and reaching something
    std::vector<MeshRenderer*> meshes;
    std::vector<BoundsCache::Box> boxes;  // world boxes of `meshes`, in their order
    std::vector<SpriteRenderer*> sprites;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
    Light* shadowCaster = nullptr;  // the light of this frame's shadow map; none without one
    ShadowFrustum frustum;          // its box
};

void GlRenderer::draw(Engine& engine) {
    Impl& d = *impl_;
    stats_ = RenderStats{};
    d.stats = &stats_;
    d.dynamicUsed = 0;
    if (!d.ready) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glClearColor(0.05f, 0.06f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    World& world = engine.world();
    Frame frame(engine);
    frame.cameras = Camera::allCameras(world);
    for (Light* l : world.findComponents<Light>())
        if (l->enabled() && l->intensity > 0.0f && (l->type == LightType::Directional || l->range > 0.0f))
            frame.lights.push_back(l);
    frame.meshes = world.findComponents<MeshRenderer>();
    frame.sprites = world.findComponents<SpriteRenderer>();
    frame.trails = world.findComponents<TrailRenderer>();
    frame.particles = world.findComponents<ParticleSystem>();
    // Comes before both passes, which cull and fit with these boxes.
    d.meshBoxes(frame.meshes, frame.boxes);

    // Fills in frame.shadowCaster and frame.frustum, which drawScene reads; drawGlow then reads
    // the scene target, and the interface goes over the finished window.
    drawShadowMap(frame);
    drawScene(frame);
    drawGlow();
    if (interface_) drawInterface(engine);
    // Clears out the caches every 120 frames, about two seconds at 60 a second, and after the
    // passes, when the draw lists' pointers are no longer needed.
    if (engine.time().frameCount % 120 == 0) {
        d.prune();
        d.bounds.prune();
    }
}

// One pass from the shadow light, fitted to the main camera's view.
void GlRenderer::drawShadowMap(Frame& frame) {
    Impl& d = *impl_;
    // Returning early leaves shadowCaster null, which reaches the shaders as a shadow index of -1.
    if (!settings_.shadows || !d.shadowMapOk || frame.cameras.empty()) return;
    const int size = d.shadowMap.size();
    // A failed resize also ends shadows for later frames, as the check above returns before trying
    // again.
    d.shadowMapOk = d.shadowMap.resize(targetSizes().shadowMap);
    // A new size means new textures, so the depth kept in the old ones is lost.
    if (d.shadowMap.size() != size) d.casterCache.invalidate();
    Light* light = d.shadowMapOk ? shadowLight(frame.lights, settings_.shadowsFromMainLight) : nullptr;
    if (!light) return;
    const BoundsCache::Box box = d.shadowScene(frame.meshes, frame.boxes);
    Camera* fit = Camera::main(frame.engine.world());
    if (!fit) fit = frame.cameras.front();
    ShadowFrustum frustum = fitShadowFrustumToCamera(light->direction(), box, *fit, d.shadowMap.size());
    // Taking over the last box gives the caster cache the same matrix as before, so still casters
    // need not be drawn again.
    if (keepsShadowFrustum(d.lastFrustum, frustum)) frustum = d.lastFrustum;
    d.lastFrustum = frustum;
    if (!frustum.valid) return;
    d.drawShadowCasters(frame.meshes, frame.boxes, frustum, settings_.keepStillShadows);
    // Set last, so that the scene pass never samples a map that was not drawn this frame.
    frame.shadowCaster = light;
    frame.frustum = frustum;
}

// Every camera by depth into the scene target (colour and glow).
void GlRenderer::drawScene(const Frame& frame) {
    Impl& d = *impl_;
    d.contacts.clear();
    if (settings_.shadows && settings_.contactShadows)
        d.contacts = findContactShadows(frame.meshes, &frame.engine.physics(), d.bounds,
                                        clamp01(settings_.contactShadowStrength), settings_.contactShadowReach);
    stats_.contactShadows = static_cast<int>(d.contacts.size());

    const TargetSizes sizes = targetSizes();
    d.scene.resize(sizes.sceneWidth, sizes.sceneHeight, true, 2);
    d.scene.bind();
    glViewport(0, 0, sizes.sceneWidth, sizes.sceneHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see mesh.h: the mirrored view turns front faces clockwise
    glCullFace(GL_BACK);

    d.shadowMap.bindTexture(2);
    // The shadow pass has used other programs, so the first surface must be made current again.
    d.currentSurface = nullptr;
    if (frame.shadowCaster) {
        // Clip space −1..1 to texture coordinates and depth 0..1.
        const ShadowFrustum& frustum = frame.frustum;
        // Halves, then shifts by a half: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
        d.frame.shadowMatrix = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f)) * frustum.viewProj;
        // x: one texel in texture units; y: the normal bias in world units; z: the depth bias as a
        // share of the light's depth range; w: the strength. A depth bias of 1.5 at 0.02 units a
        // texel over a range of 30 gives 0.001.
        d.frame.shadowParams = Vec4(1.0f / static_cast<float>(d.shadowMap.size()),
                                    std::max(0.0f, settings_.shadowNormalBias) * frustum.texelWorld,
                                    std::max(0.0f, settings_.shadowDepthBias) * frustum.texelWorld / frustum.depthRange,
                                    clamp01(settings_.shadowStrength));
    }
    for (Camera* cam : frame.cameras) drawCamera(frame, *cam);
    if (frame.cameras.empty()) {
        const float colour[4] = {0.05f, 0.06f, 0.1f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, colour);
    }
}

// One camera: opaque parts grouped by program, material and mesh, the contact
// discs, then blended parts back to front.
void GlRenderer::drawCamera(const Frame& frame, const Camera& cam) {
    Impl& d = *impl_;
    ++stats_.cameras;
    // The camera's rect in the scene target's pixels.
    const Vec4 r = cam.rect;
    const float x0 = clamp01(r.x), y0 = clamp01(r.y), x1 = clamp01(r.x + r.z), y1 = clamp01(r.y + r.w);
    const float sw = static_cast<float>(d.scene.width()), sh = static_cast<float>(d.scene.height());
    // Rounds the edges, not the width, so neighbouring cameras meet without a gap: on 101 pixels
    // the left half gets 0 to 51 and the right half the other 50.
    const GLint px = static_cast<GLint>(std::lround(x0 * sw));
    const GLint py = static_cast<GLint>(std::lround(y0 * sh));
    const GLsizei pw = static_cast<GLsizei>(std::lround(x1 * sw)) - px;
    const GLsizei ph = static_cast<GLsizei>(std::lround(y1 * sh)) - py;
    if (pw <= 0 || ph <= 0) return;
    glViewport(px, py, pw, ph);
    // Clearing ignores the viewport but obeys the scissor box, so without it one camera would wipe
    // the others' areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px, py, pw, ph);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClear::SolidColor) {
        const Color bg = cam.backgroundColor;
        const float colour[4] = {bg.r, bg.g, bg.b, 1.0f};
        const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, colour);
        // The emission output is cleared to black separately; a bright background colour there
        // would glow.
        glClearBufferfv(GL_COLOR, 1, none);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Goes before collectMeshParts, which picks shadowed variants by the index stored here.
    const int lightCount = d.uploadFrameBlock(cam, frame.lights, frame.shadowCaster, settings_);
    stats_.lights = std::max(stats_.lights, lightCount);
    // Empties `blended` first, so the sprites, trails and particles below have to be added after
    // it.
    d.collectMeshParts(cam, frame.meshes, frame.boxes, static_cast<float>(ph));
    d.drawOpaque();
    // Between opaque and blended, so the discs darken the surfaces already drawn and not the
    // see-through ones that follow.
    d.drawContactShadows(cam);
    for (SpriteRenderer* sr : frame.sprites)
        if (sr->enabled() && cam.drawsLayer(sr->object().layer()))
            d.blended.push_back({Blended::Kind::Sprite, sr, 0, viewDepth(cam, sr->object().position())});
    for (TrailRenderer* tr : frame.trails)
        if (tr->enabled() && tr->points().size() >= 2 && cam.drawsLayer(tr->object().layer()))
            d.blended.push_back({Blended::Kind::Trail, tr, 0, viewDepth(cam, tr->points().back().position)});
    for (ParticleSystem* ps : frame.particles)
        if (ps->enabled() && !ps->particles().empty() && cam.drawsLayer(ps->object().layer()))
            d.blended.push_back({Blended::Kind::Particles, ps, 0, viewDepth(cam, ps->object().position())});
    d.drawBlended(cam);
}

// The emission above a threshold, blurred at a quarter of the size (one pass
// there spreads about as far as three at half size, for a sixth of the fill),
// then the scene and its glow onto the window.
void GlRenderer::drawGlow() {
    Impl& d = *impl_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(d.emptyVao);
    const TargetSizes sizes = targetSizes();
    const int bw = sizes.glowWidth, bh = sizes.glowHeight;
    // A glow size of 0 turns the effect off.
    const bool bloom = bw > 0 && bh > 0;
    if (bloom) {
        d.bloomA.resize(bw, bh, false);
        d.bloomB.resize(bw, bh, false);
        d.bloomA.bind();
        d.bright.use();
        d.bright.set("uSource", 0);
        d.bright.set("uThreshold", 0.2f);
        d.bright.set("uSourceTexel", Vec2(1.0f / static_cast<float>(d.scene.width()),
                                          1.0f / static_cast<float>(d.scene.height())));
        // Output 1 of the scene, the emission, goes to unit 0.
        d.scene.bindColor(0, 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        d.blur.use();
        d.blur.set("uSource", 0);
        // Each round blurs across from A into B, then down from B into A. The result therefore
        // ends in A for any number of rounds, and A is what the composite reads.
        for (int i = 0; i < std::max(1, settings_.bloomPasses); ++i) {
            d.bloomB.bind();
            d.bloomA.bindColor(0);
            d.blur.set("uStep", Vec2(1.0f / static_cast<float>(bw), 0.0f));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            d.bloomA.bind();
            d.bloomB.bindColor(0);
            d.blur.set("uStep", Vec2(0.0f, 1.0f / static_cast<float>(bh)));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // One draw for the bright part and two for each round: 2 rounds make 5.
        stats_.drawCalls += 1 + 2 * std::max(1, settings_.bloomPasses);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    d.composite.use();
    d.composite.set("uScene", 0);
    d.composite.set("uBloom", 1);
    d.composite.set("uBloomStrength", bloom ? settings_.bloomStrength : 0.0f);
    d.composite.set("uStretch", d.scene.width() != width_ || d.scene.height() != height_ ? 1 : 0);
    d.scene.bindColor(0, 0);
    // Without a glow the sampler still gets a valid texture, and the strength set above is 0.
    if (bloom) d.bloomA.bindColor(1);
    else d.white.bind(1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

// Every canvas over the scene, then the frame-time overlay.
void GlRenderer::drawInterface(Engine& engine) {
    Impl& d = *impl_;
    d.ui.draw(engine.world(), width_, height_);
    if (overlay_) {
        char frame[64], steps[64];
        // frameTime_ is in seconds: 0.0167 shows as "frame 16.7 ms".
        std::snprintf(frame, sizeof frame, "frame %.1f ms", static_cast<double>(frameTime_) * 1000.0);
        std::snprintf(steps, sizeof steps, "physics %d steps", engine.physicsStepsLastFrame());
        d.ui.drawOverlay({frame, steps}, width_, height_);
    }
}

}  // namespace platform::gl
