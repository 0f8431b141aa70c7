#include "platform/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_resources.h"
#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_shadows.h"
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

constexpr int kMaxLights = 8;

// ---- shaders

const char* kSurfaceVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMat) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

const char* kSurfaceFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oGlow;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uCutout;
uniform float uCutoff;
uniform float uGloss;
uniform float uMetallic;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w type: 0 directional, 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb colour × intensity, a range
uniform vec4 uLightDir[8];    // xyz direction it shines in, w cosine of the half cone
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;        // world to map: xy texture coordinates, z depth 0..1
uniform int uShadowLight;          // index of the light that casts the map; -1 none
uniform int uReceiveShadows;
uniform float uShadowTexel;        // 1 / map size
uniform float uShadowNormalOffset; // world units
uniform float uShadowDepthBias;    // map depth units
uniform float uShadowStrength;
// Share of the shadow light reaching this point: 2×2 lookups half a texel
// apart, each a bilinear 2×2 depth test, so edges fade over three texels.
float shadowVisibility(vec3 n) {
    vec3 s = (uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset, 1.0)).xyz;
    if (s.z >= 1.0) return 1.0;
    s.z -= uShadowDepthBias;
    float lit = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) lit += texture(uShadowMap, vec3(s.xy + (vec2(x, y) - 0.5) * uShadowTexel, s.z));
    return 1.0 - uShadowStrength * (1.0 - lit / 4.0);
}
void main() {
    vec4 base = texture(uMainTex, vUv) * uColor * vColor;
    if (uCutout == 1 && base.a < uCutoff) discard;
    vec3 emission = uEmission * texture(uEmissionMap, vUv).rgb;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 diffuse = uAmbient;
        vec3 spec = vec3(0.0);
        float shininess = exp2(10.0 * uGloss + 1.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 l;
            float att = 1.0;
            if (uLightPos[i].w < 0.5) {
                l = -uLightDir[i].xyz;
            } else {
                vec3 d = uLightPos[i].xyz - vWorld;
                float dist = length(d);
                l = d / max(dist, 1e-5);
                float x = clamp(dist / uLightColor[i].a, 0.0, 1.0);
                float f = 1.0 - x * x;
                att = f * f / (1.0 + 25.0 * x * x);
                if (uLightPos[i].w > 1.5) {
                    float c = dot(-l, uLightDir[i].xyz);
                    att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.2), c);
                }
            }
            float ndl = max(dot(n, l), 0.0);
            if (i == uShadowLight && uReceiveShadows == 1 && ndl > 0.0) att *= shadowVisibility(n);
            diffuse += uLightColor[i].rgb * ndl * att;
            if (ndl > 0.0) spec += uLightColor[i].rgb * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * att;
        }
        vec3 specColor = mix(vec3(0.04 + 0.3 * uGloss), base.rgb, uMetallic);
        rgb = base.rgb * diffuse * (1.0 - 0.5 * uMetallic) + spec * specColor;
    }
    oColor = vec4(rgb + emission, base.a);
    oGlow = vec4(emission, base.a);
}
)";

// Depth from the light; cut-out materials keep their holes.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform;
out vec2 vUv;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* kShadowFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform float uAlpha;
uniform int uCutout;
uniform float uCutoff;
void main() {
    if (uCutout == 1 && texture(uMainTex, vUv).a * uAlpha < uCutoff) discard;
}
)";

// A contact disc: multiplies what is under it (blend DST_COLOR, ZERO) by a
// darkening that falls off smoothly from the centre to nothing at the rim.
const char* kContactFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oGlow;
uniform float uOpacity;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 >= 1.0) discard;
    float f = 1.0 - r2;
    float shade = 1.0 - uOpacity * f * f * f;
    oColor = vec4(vec3(shade), 1.0);
    oGlow = vec4(vec3(shade), 1.0);
}
)";

// A triangle that covers the screen, made from the vertex index alone.
const char* kFullscreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps the emission above a threshold, at half size.
const char* kBrightFs = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uSource;
uniform float uThreshold;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float peak = max(c.r, max(c.g, c.b));
    float keep = max(peak - uThreshold, 0.0) / max(peak, 1e-4);
    oColor = vec4(c * keep, 1.0);
}
)";

const char* kBlurFs = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel along the blur direction
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
    }
    oColor = vec4(c, 1.0);
}
)";

const char* kCompositeFs = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
void main() {
    vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomStrength;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

std::array<std::string, kMaxLights> lightNames(const char* base) {
    std::array<std::string, kMaxLights> names;
    for (int i = 0; i < kMaxLights; ++i) names[static_cast<size_t>(i)] = std::string(base) + "[" + std::to_string(i) + "]";
    return names;
}

// The scene colour and its emission, with depth, for every camera of a frame.
class SceneTarget {
public:
    ~SceneTarget() { release(); }
    void resize(int width, int height) {
        if (width == width_ && height == height_ && fbo_) return;
        release();
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(2, color_);
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, color_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D,
                                   color_[i], 0);
        }
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    void bindColor(int which, int unit) const {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, color_[which]);
    }
    bool complete() const { return complete_; }

private:
    void release() {
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (color_[0]) glDeleteTextures(2, color_);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        fbo_ = depth_ = color_[0] = color_[1] = 0;
    }
    GLuint fbo_ = 0, depth_ = 0;
    GLuint color_[2] = {0, 0};
    int width_ = 0, height_ = 0;
    bool complete_ = false;
};

struct MeshEntry {
    std::weak_ptr<const MeshData> source;
    std::vector<std::unique_ptr<GpuMesh>> parts;  // one per sub-mesh
};

struct TextureEntry {
    std::weak_ptr<Texture> source;
    uint64_t revision = 0;
    GpuTexture gpu;
};

// Something drawn after the opaque pass, sorted back to front.
struct Blended {
    enum class Kind : uint8_t { MeshPart, Sprite, Trail, Particles } kind;
    Renderer* renderer;
    size_t part = 0;
    float distance = 0.0f;
};

}  // namespace

struct GlRenderer::Impl {
    Shader surface, bright, blur, composite, shadowDepth, contact;
    UiRenderer ui;  // canvases over the scene, and the overlay
    SceneTarget scene;
    ShadowMap shadowMap;
    bool shadowMapOk = false;
    BoundsCache bounds;
    GpuMesh disc;  // unit square in x-z (±1), for contact shadows
    std::vector<ContactShadow> contacts;
    RenderTarget bloomA, bloomB;
    GLuint emptyVao = 0;
    GpuTexture white;
    GpuTexture softDot;  // particles without a texture
    std::unordered_map<const MeshData*, MeshEntry> meshes;
    std::unordered_map<const Texture*, TextureEntry> textures;
    std::vector<std::unique_ptr<GpuMesh>> dynamicMeshes;
    size_t dynamicUsed = 0;
    std::array<std::string, kMaxLights> lightPos = lightNames("uLightPos"), lightColor = lightNames("uLightColor"),
                                        lightDir = lightNames("uLightDir");
    RenderStats* stats = nullptr;
    bool ready = false;

    ~Impl() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    }

    // ---- resources

    const std::vector<std::unique_ptr<GpuMesh>>& gpuMesh(const std::shared_ptr<const MeshData>& data) {
        MeshEntry& e = meshes[data.get()];
        if (e.source.expired() || e.source.lock() != data || e.parts.empty()) {
            e.source = data;
            e.parts.clear();
            std::vector<Vertex> v(data->positions.size());
            for (size_t i = 0; i < v.size(); ++i) {
                v[i].position = data->positions[i];
                if (i < data->normals.size()) v[i].normal = data->normals[i];
                if (i < data->uvs.size()) v[i].uv = data->uvs[i];
                if (i < data->colors.size()) v[i].color = data->colors[i];
            }
            for (size_t s = 0; s < data->subMeshCount(); ++s) {
                const SubMesh sm = data->subMesh(s);
                const auto first = data->indices.begin() + sm.firstIndex;
                std::vector<uint32_t> idx(first, first + sm.indexCount);
                auto gpu = std::make_unique<GpuMesh>();
                gpu->upload(v, idx);
                e.parts.push_back(std::move(gpu));
            }
            ++stats->meshesUploaded;
        }
        return e.parts;
    }

    void bindTexture(const std::shared_ptr<Texture>& tex, int unit, const GpuTexture& fallback) {
        if (!tex || tex->empty()) {
            fallback.bind(unit);
            return;
        }
        TextureEntry& e = textures[tex.get()];
        if (e.source.expired() || e.source.lock() != tex || e.revision != tex->revision() || !e.gpu.id()) {
            e.source = tex;
            e.revision = tex->revision();
            e.gpu.upload(tex->width(), tex->height(), tex->pixels().data(), tex->wrap == TextureWrap::Repeat);
            const bool point = tex->filter == TextureFilter::Point;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            point ? GL_NEAREST : (tex->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        }
        e.gpu.bind(unit);
    }

    GpuMesh& nextDynamicMesh() {
        if (dynamicUsed == dynamicMeshes.size()) dynamicMeshes.push_back(std::make_unique<GpuMesh>());
        return *dynamicMeshes[dynamicUsed++];
    }

    // Drops uploads whose source data is gone.
    void prune() {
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
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
    }

    // Surface uniforms of a material. `tint` multiplies its colour; `texture`
    // replaces its main texture when set.
    void applyMaterial(const Material* m, const Color& tint, const std::shared_ptr<Texture>& texture, bool allowLit,
                       bool useTextureTransform) {
        static const Material plain;
        if (!m) m = &plain;
        surface.set("uColor", m->color() * tint);
        surface.set("uEmission", Vec3(m->emissionColor()));
        surface.set("uLit", allowLit && m->lit ? 1 : 0);
        surface.set("uCutout", m->blend == BlendMode::Cutout ? 1 : 0);
        surface.set("uCutoff", m->getFloat(Material::kCutoff));
        surface.set("uGloss", clamp01(m->getFloat(Material::kGlossiness)));
        surface.set("uMetallic", clamp01(m->getFloat(Material::kMetallic)));
        if (useTextureTransform) surface.set("uUvTransform", Vec4(m->textureScale, m->textureOffset));
        bindTexture(texture ? texture : m->mainTexture(), 0, white);
        bindTexture(m->getTexture(Material::kEmissionMap), 1, white);
    }

    void setModel(const Mat4& model) {
        surface.set("uModel", model);
        surface.set("uNormalMat", Mat4(glm::transpose(glm::inverse(glm::mat3(model)))));
    }

    void drawMesh(GpuMesh& mesh) {
        mesh.draw();
        ++stats->drawCalls;
    }

    // ---- shadows

    // The box over everything that casts or receives shadows.
    BoundsCache::Box shadowScene(const std::vector<MeshRenderer*>& meshes) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        BoundsCache::Box box{Vec3(inf), Vec3(-inf)};
        for (MeshRenderer* mr : meshes) {
            if (!mr->enabled() || !(mr->castShadows || mr->receiveShadows)) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty()) continue;
            const BoundsCache::Box w = worldBox(bounds.of(data), mr->object().localToWorld());
            box.min = glm::min(box.min, w.min);
            box.max = glm::max(box.max, w.max);
        }
        return box;
    }

    void drawShadowCasters(const std::vector<MeshRenderer*>& meshes, const ShadowFrustum& frustum) {
        shadowMap.bindTarget();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);  // open meshes (planes) cast from either side
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);  // slope-scaled: steep faces need more
        shadowDepth.use();
        shadowDepth.set("uLightViewProj", frustum.viewProj);
        for (MeshRenderer* mr : meshes) {
            if (!mr->enabled() || !mr->castShadows) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty()) continue;
            const auto& parts = gpuMesh(data);
            const auto& mats = mr->sharedMaterials();
            bool drawn = false;
            for (size_t s = 0; s < parts.size(); ++s) {
                const Material* m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
                if (m && (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive)) continue;
                if (!drawn) shadowDepth.set("uModel", mr->object().localToWorld());
                const bool cutout = m && m->blend == BlendMode::Cutout;
                shadowDepth.set("uCutout", cutout ? 1 : 0);
                if (cutout) {
                    shadowDepth.set("uAlpha", m->color().a);
                    shadowDepth.set("uCutoff", m->getFloat(Material::kCutoff));
                    shadowDepth.set("uUvTransform", Vec4(m->textureScale, m->textureOffset));
                    bindTexture(m->mainTexture(), 0, white);
                }
                drawMesh(*parts[s]);
                drawn = true;
            }
            if (drawn) ++stats->shadowCasters;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void drawContactShadows(const Camera& cam, const Mat4& viewProj) {
        bool any = false;
        for (const ContactShadow& c : contacts) {
            if (!cam.drawsLayer(c.layer)) continue;
            if (!any) {
                contact.use();
                contact.set("uViewProj", viewProj);
                glEnable(GL_BLEND);
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -2.0f);
                any = true;
            }
            const Vec3 n = c.normal;
            const Vec3 t1 = glm::normalize(glm::cross(n, std::abs(n.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0)));
            const Vec3 t2 = glm::cross(t1, n);
            Mat4 model(1.0f);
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
        surface.use();
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) {
    Impl& d = *impl_;
    if (!d.surface.build(kSurfaceVs, kSurfaceFs, error) || !d.bright.build(kFullscreenVs, kBrightFs, error) ||
        !d.blur.build(kFullscreenVs, kBlurFs, error) || !d.composite.build(kFullscreenVs, kCompositeFs, error) ||
        !d.shadowDepth.build(kShadowVs, kShadowFs, error) || !d.contact.build(kSurfaceVs, kContactFs, error)) {
        error = "renderer: " + error;
        return false;
    }
    if (!d.ui.init(error)) {
        error = "renderer: " + error;
        return false;
    }
    glGenVertexArrays(1, &d.emptyVao);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    d.white.upload(1, 1, whitePixel);
    // A round spot with a soft edge, for particles that have no texture.
    constexpr int kDot = 32;
    std::vector<uint8_t> dot(static_cast<size_t>(kDot * kDot * 4));
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &dot[static_cast<size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::sqrt(a) * 255.0f));
        }
    d.softDot.upload(kDot, kDot, dot.data(), false);
    d.disc.upload({{Vec3(-1, 0, -1), Vec3(0, 1, 0), Vec2(0, 0), Vec4(1.0f)},
                   {Vec3(1, 0, -1), Vec3(0, 1, 0), Vec2(1, 0), Vec4(1.0f)},
                   {Vec3(1, 0, 1), Vec3(0, 1, 0), Vec2(1, 1), Vec4(1.0f)},
                   {Vec3(-1, 0, 1), Vec3(0, 1, 0), Vec2(0, 1), Vec4(1.0f)}},
                  {0, 1, 2, 0, 2, 3});
    d.shadowMapOk = d.shadowMap.resize(std::clamp(settings_.shadowMapSize, 256, 4096));
    if (!d.shadowMapOk) log::warning("renderer", "no shadow map (the driver refused a depth texture)");
    d.shadowDepth.use();
    d.shadowDepth.set("uMainTex", 0);
    d.shadowDepth.set("uUvTransform", Vec4(1, 1, 0, 0));
    d.contact.use();
    d.contact.set("uUvTransform", Vec4(1, 1, 0, 0));
    d.contact.set("uNormalMat", Mat4(1.0f));
    d.surface.use();
    d.surface.set("uMainTex", 0);
    d.surface.set("uEmissionMap", 1);
    d.surface.set("uShadowMap", 2);
    d.surface.set("uShadowLight", -1);
    d.ready = true;
    return true;
}

void GlRenderer::setViewport(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

namespace {

// Distance from the camera along its forward axis (what sorting needs).
float viewDepth(const Camera& cam, const Vec3& p) { return glm::dot(p - cam.object().position(), cam.object().forward()); }

}  // namespace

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
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    std::vector<Light*> allLights;
    for (Light* l : world.findComponents<Light>())
        if (l->enabled() && l->intensity > 0.0f && (l->type == LightType::Directional || l->range > 0.0f))
            allLights.push_back(l);
    const std::vector<MeshRenderer*> meshes = world.findComponents<MeshRenderer>();
    const std::vector<SpriteRenderer*> sprites = world.findComponents<SpriteRenderer>();
    const std::vector<TrailRenderer*> trails = world.findComponents<TrailRenderer>();
    const std::vector<ParticleSystem*> particles = world.findComponents<ParticleSystem>();

    // Shadow map: one pass from the shadow light, fitted to the main camera's view.
    Light* shadowCaster = nullptr;
    ShadowFrustum frustum;
    if (settings_.shadows && d.shadowMapOk && !cameras.empty()) {
        d.shadowMapOk = d.shadowMap.resize(std::clamp(settings_.shadowMapSize, 256, 4096));
        shadowCaster = d.shadowMapOk ? shadowLight(allLights, settings_.shadowsFromMainLight) : nullptr;
    }
    if (shadowCaster) {
        const BoundsCache::Box box = d.shadowScene(meshes);
        Camera* fit = Camera::main(world);
        if (!fit) fit = cameras.front();
        // The view reaches as far as the farthest corner of the scene box.
        const Vec3 eye = fit->object().position(), forward = fit->object().forward();
        float farthest = 0.0f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
            farthest = std::max(farthest, glm::dot(c - eye, forward));
        }
        farthest = std::min(farthest, fit->farClipPlane);
        std::array<Vec3, 8> view{};
        const bool seen = farthest > fit->nearClipPlane;
        if (seen) view = viewCorners(*fit, farthest);
        frustum = fitShadowFrustum(shadowCaster->direction(), box, seen ? &view : nullptr, d.shadowMap.size());
        if (frustum.valid) d.drawShadowCasters(meshes, frustum);
        else shadowCaster = nullptr;
    }
    d.contacts.clear();
    if (settings_.shadows && settings_.contactShadows)
        d.contacts = findContactShadows(world, &engine.physics(), d.bounds, clamp01(settings_.contactShadowStrength),
                                        settings_.contactShadowReach);
    stats_.contactShadows = static_cast<int>(d.contacts.size());

    d.scene.resize(width_, height_);
    d.scene.bind();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see mesh.h: the mirrored view turns front faces clockwise
    glCullFace(GL_BACK);

    d.surface.use();
    d.shadowMap.bindTexture(2);
    if (shadowCaster) {
        const float texel = 1.0f / static_cast<float>(d.shadowMap.size());
        // Clip space −1..1 to texture coordinates and depth 0..1.
        const Mat4 toMap = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f)) * frustum.viewProj;
        d.surface.set("uShadowMatrix", toMap);
        d.surface.set("uShadowTexel", texel);
        d.surface.set("uShadowNormalOffset", std::max(0.0f, settings_.shadowNormalBias) * frustum.texelWorld);
        d.surface.set("uShadowDepthBias",
                      std::max(0.0f, settings_.shadowDepthBias) * frustum.texelWorld / frustum.depthRange);
        d.surface.set("uShadowStrength", clamp01(settings_.shadowStrength));
    }
    for (Camera* cam : cameras) {
        ++stats_.cameras;
        // The camera's rect in framebuffer pixels.
        const Vec4 r = cam->rect;
        const float x0 = clamp01(r.x), y0 = clamp01(r.y), x1 = clamp01(r.x + r.z), y1 = clamp01(r.y + r.w);
        const GLint px = static_cast<GLint>(std::lround(x0 * static_cast<float>(width_)));
        const GLint py = static_cast<GLint>(std::lround(y0 * static_cast<float>(height_)));
        const GLsizei pw = static_cast<GLsizei>(std::lround(x1 * static_cast<float>(width_))) - px;
        const GLsizei ph = static_cast<GLsizei>(std::lround(y1 * static_cast<float>(height_))) - py;
        if (pw <= 0 || ph <= 0) continue;
        glViewport(px, py, pw, ph);
        glEnable(GL_SCISSOR_TEST);
        glScissor(px, py, pw, ph);
        glDepthMask(GL_TRUE);
        if (cam->clearFlags == CameraClear::SolidColor) {
            const Color bg = cam->backgroundColor;
            const float colour[4] = {bg.r, bg.g, bg.b, 1.0f};
            const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            glClearBufferfv(GL_COLOR, 0, colour);
            glClearBufferfv(GL_COLOR, 1, none);
            glClear(GL_DEPTH_BUFFER_BIT);
        } else if (cam->clearFlags == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        const Vec3 camPos = cam->object().position();
        const Mat4 viewProj = cam->projectionMatrix() * cam->viewMatrix();
        d.surface.set("uViewProj", viewProj);
        d.surface.set("uCameraPos", camPos);
        d.surface.set("uAmbient", Vec3(settings_.ambient));

        // Lights: directional ones first, then the nearest.
        std::vector<Light*> lights;
        lights = allLights;
        std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
            const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
            if (da != db) return da;
            return glm::length(a->object().position() - camPos) < glm::length(b->object().position() - camPos);
        });
        const int lightCount = std::min<int>(static_cast<int>(lights.size()), std::clamp(settings_.maxLights, 0, kMaxLights));
        stats_.lights = std::max(stats_.lights, lightCount);
        d.surface.set("uLightCount", lightCount);
        int shadowIndex = -1;
        for (int i = 0; i < lightCount; ++i)
            if (lights[static_cast<size_t>(i)] == shadowCaster) shadowIndex = i;
        d.surface.set("uShadowLight", shadowIndex);
        for (int i = 0; i < lightCount; ++i) {
            const Light& l = *lights[static_cast<size_t>(i)];
            const auto n = static_cast<size_t>(i);
            const float type = l.type == LightType::Directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
            d.surface.set(d.lightPos[n].c_str(), Vec4(l.object().position(), type));
            d.surface.set(d.lightColor[n].c_str(), Vec4(Vec3(l.color) * l.intensity, l.range));
            d.surface.set(d.lightDir[n].c_str(),
                          Vec4(glm::normalize(l.direction()), std::cos(0.5f * l.spotAngle * kDegToRad)));
        }

        // Opaque meshes now; blended parts later.
        std::vector<Blended> blended;
        glEnable(GL_CULL_FACE);
        d.setBlend(BlendMode::Opaque);
        for (MeshRenderer* mr : meshes) {
            if (!mr->enabled() || !cam->drawsLayer(mr->object().layer())) continue;
            const std::shared_ptr<const MeshData> data = mr->mesh();
            if (!data || data->indices.empty()) continue;
            const auto& parts = d.gpuMesh(data);
            const Mat4 model = mr->object().localToWorld();
            d.setModel(model);
            d.surface.set("uReceiveShadows", mr->receiveShadows ? 1 : 0);
            const float depth = viewDepth(*cam, mr->object().position());
            for (size_t s = 0; s < parts.size(); ++s) {
                const auto& mats = mr->sharedMaterials();
                const Material* m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
                if (m && (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive)) {
                    blended.push_back({Blended::Kind::MeshPart, mr, s, depth});
                    continue;
                }
                if (m && m->doubleSided) glDisable(GL_CULL_FACE);
                d.applyMaterial(m, Color(1.0f), nullptr, true, true);
                d.drawMesh(*parts[s]);
                if (m && m->doubleSided) glEnable(GL_CULL_FACE);
            }
        }

        d.drawContactShadows(*cam, viewProj);

        for (SpriteRenderer* sr : sprites)
            if (sr->enabled() && cam->drawsLayer(sr->object().layer()))
                blended.push_back({Blended::Kind::Sprite, sr, 0, viewDepth(*cam, sr->object().position())});
        for (TrailRenderer* tr : trails)
            if (tr->enabled() && tr->points().size() >= 2 && cam->drawsLayer(tr->object().layer()))
                blended.push_back({Blended::Kind::Trail, tr, 0, viewDepth(*cam, tr->points().back().position)});
        for (ParticleSystem* ps : particles)
            if (ps->enabled() && !ps->particles().empty() && cam->drawsLayer(ps->object().layer()))
                blended.push_back({Blended::Kind::Particles, ps, 0, viewDepth(*cam, ps->object().position())});
        std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        });

        glDisable(GL_CULL_FACE);
        const Vec3 camRight = cam->object().right(), camUp = cam->object().up();
        for (const Blended& b : blended) {
            const Material* m = b.renderer->sharedMaterial();
            const BlendMode mode = m && m->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
            d.setBlend(mode);
            switch (b.kind) {
                case Blended::Kind::MeshPart: {
                    auto* mr = static_cast<MeshRenderer*>(b.renderer);
                    const auto& mats = mr->sharedMaterials();
                    const Material* pm = mats[std::min(b.part, mats.size() - 1)].get();
                    d.setBlend(pm->blend);
                    if (!pm->doubleSided) glEnable(GL_CULL_FACE);
                    d.setModel(mr->object().localToWorld());
                    d.surface.set("uReceiveShadows", mr->receiveShadows ? 1 : 0);
                    d.applyMaterial(pm, Color(1.0f), nullptr, true, true);
                    d.drawMesh(*d.gpuMesh(mr->mesh())[b.part]);
                    glDisable(GL_CULL_FACE);
                    break;
                }
                case Blended::Kind::Sprite: {
                    auto* sr = static_cast<SpriteRenderer*>(b.renderer);
                    const Vec3 offset((0.5f - sr->pivot.x) * sr->size.x, (0.5f - sr->pivot.y) * sr->size.y, 0.0f);
                    const Mat4 model = glm::scale(glm::translate(sr->object().localToWorld(), offset),
                                                  Vec3(sr->size, 1.0f));
                    d.setModel(model);
                    d.applyMaterial(m, sr->color, sr->sprite, false, false);
                    d.surface.set("uUvTransform", Vec4(sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f,
                                                       sr->flipX ? 1.0f : 0.0f, sr->flipY ? 1.0f : 0.0f));
                    d.drawMesh(*d.gpuMesh(primitiveMesh(MeshPrimitive::Quad))[0]);
                    break;
                }
                case Blended::Kind::Trail: {
                    auto* tr = static_cast<TrailRenderer*>(b.renderer);
                    const auto& pts = tr->points();
                    std::vector<Vertex> v;
                    std::vector<uint32_t> idx;
                    v.reserve(pts.size() * 2);
                    const size_t n = pts.size();
                    for (size_t i = 0; i < n; ++i) {
                        const Vec3 p = pts[i].position;
                        const Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
                        Vec3 side = glm::cross(tangent, camPos - p);
                        const float len = glm::length(side);
                        side = len > 1e-6f ? side / len : camRight;
                        const Vec3 half = side * (0.5f * tr->widthAt(pts[i].age));
                        const Color c = tr->colorAt(pts[i].age);
                        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
                        v.push_back({p - half, -glm::normalize(camPos - p), Vec2(u, 0.0f), c});
                        v.push_back({p + half, -glm::normalize(camPos - p), Vec2(u, 1.0f), c});
                        if (i + 1 < n) {
                            const auto k = static_cast<uint32_t>(i * 2);
                            idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
                        }
                    }
                    GpuMesh& mesh = d.nextDynamicMesh();
                    mesh.upload(v, idx, true);
                    d.setModel(Mat4(1.0f));
                    d.applyMaterial(m, Color(1.0f), nullptr, false, true);
                    d.drawMesh(mesh);
                    break;
                }
                case Blended::Kind::Particles: {
                    auto* ps = static_cast<ParticleSystem*>(b.renderer);
                    std::vector<Vertex> v;
                    std::vector<uint32_t> idx;
                    v.reserve(ps->particles().size() * 4);
                    idx.reserve(ps->particles().size() * 6);
                    const Vec3 normal = -cam->object().forward();
                    for (const Particle& p : ps->particles()) {
                        const Vec3 r = camRight * (0.5f * p.size), u = camUp * (0.5f * p.size);
                        const auto k = static_cast<uint32_t>(v.size());
                        v.push_back({p.position - r - u, normal, Vec2(0, 0), p.color});
                        v.push_back({p.position + r - u, normal, Vec2(1, 0), p.color});
                        v.push_back({p.position + r + u, normal, Vec2(1, 1), p.color});
                        v.push_back({p.position - r + u, normal, Vec2(0, 1), p.color});
                        idx.insert(idx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
                    }
                    GpuMesh& mesh = d.nextDynamicMesh();
                    mesh.upload(v, idx, true);
                    d.setModel(Mat4(1.0f));
                    d.applyMaterial(m, Color(1.0f), nullptr, false, true);
                    if (!m || !m->mainTexture()) d.softDot.bind(0);
                    d.drawMesh(mesh);
                    break;
                }
            }
        }
        d.setBlend(BlendMode::Opaque);
    }
    if (cameras.empty()) {
        const float colour[4] = {0.05f, 0.06f, 0.1f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, colour);
    }

    // Glow: the emission above a threshold, blurred at half size.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(d.emptyVao);
    const int bw = std::max(1, width_ / 2), bh = std::max(1, height_ / 2);
    const bool bloom = settings_.bloom && settings_.bloomStrength > 0.0f;
    if (bloom) {
        d.bloomA.resize(bw, bh, false);
        d.bloomB.resize(bw, bh, false);
        d.bloomA.bind();
        d.bright.use();
        d.bright.set("uSource", 0);
        d.bright.set("uThreshold", 0.2f);
        d.scene.bindColor(1, 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        d.blur.use();
        d.blur.set("uSource", 0);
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
        stats_.drawCalls += 1 + 2 * std::max(1, settings_.bloomPasses);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    d.composite.use();
    d.composite.set("uScene", 0);
    d.composite.set("uBloom", 1);
    d.composite.set("uBloomStrength", bloom ? settings_.bloomStrength : 0.0f);
    d.scene.bindColor(0, 0);
    if (bloom) d.bloomA.bindColor(1);
    else d.white.bind(1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);

    d.ui.draw(engine.world(), width_, height_);
    if (overlay_) {
        char frame[64], steps[64];
        std::snprintf(frame, sizeof frame, "frame %.1f ms", static_cast<double>(frameTime_) * 1000.0);
        std::snprintf(steps, sizeof steps, "physics %d steps", engine.physicsStepsLastFrame());
        d.ui.drawOverlay({frame, steps}, width_, height_);
    }
    if (engine.time().frameCount % 120 == 0) {
        d.prune();
        d.bounds.prune();
    }
}

}  // namespace platform::gl
