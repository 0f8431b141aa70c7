#include "platform/gl/gl_shadows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/world.h"

namespace platform::gl {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

BoundsCache::Box emptyBox() { return {Vec3(kInf), Vec3(-kInf)}; }

void grow(BoundsCache::Box& b, const Vec3& p) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
}

std::array<Vec3, 8> corners(const BoundsCache::Box& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = Vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    return c;
}

// Nearest entry of a ray into a mesh renderer's oriented box, with the normal
// of the face it enters through. Boxes holding the origin do not count.
bool rayIntoBox(const Vec3& origin, const Vec3& dir, const BoundsCache::Box& local, const Mat4& model, float maxDistance,
                float& distance, Vec3& normal) {
    const Mat4 inv = glm::inverse(model);
    const Vec3 o = Vec3(inv * Vec4(origin, 1.0f));
    const Vec3 d = Vec3(inv * Vec4(origin + dir, 1.0f)) - o;  // keeps the world distance as the ray parameter
    float tEnter = -kInf, tExit = kInf;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < local.min[a] || o[a] > local.max[a]) return false;
            continue;
        }
        float t0 = (local.min[a] - o[a]) / d[a], t1 = (local.max[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            axis = a;
        }
        tExit = std::min(tExit, t1);
    }
    if (axis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return false;
    Vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * n);
    distance = tEnter;
    return true;
}

}  // namespace

const BoundsCache::Box& BoundsCache::of(const std::shared_ptr<const MeshData>& data) {
    Entry& e = entries_[data.get()];
    if (e.source.expired() || e.source.lock() != data) {
        e.source = data;
        e.box = {data->boundsMin(), data->boundsMax()};
    }
    return e.box;
}

void BoundsCache::prune() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

BoundsCache::Box worldBox(const BoundsCache::Box& local, const Mat4& model) {
    BoundsCache::Box out = emptyBox();
    for (const Vec3& c : corners(local)) grow(out, Vec3(model * Vec4(c, 1.0f)));
    return out;
}

Light* shadowLight(const std::vector<Light*>& lights, bool fallbackToMain) {
    Light* brightest = nullptr;
    float best = 0.0f;
    for (Light* l : lights) {
        if (l->type != LightType::Directional) continue;
        if (l->shadows) return l;
        const float power = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
        if (!brightest || power > best) {
            brightest = l;
            best = power;
        }
    }
    return fallbackToMain ? brightest : nullptr;
}

std::array<Vec3, 8> viewCorners(const Camera& camera, float farDistance) {
    std::array<Vec3, 8> c;
    const float depths[2] = {camera.nearClipPlane, farDistance};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t z = 0; z < 2; ++z)
        for (size_t i = 0; i < 4; ++i) c[z * 4 + i] = camera.viewportToWorldPoint(Vec3(uv[i], depths[z]));
    return c;
}

ShadowFrustum fitShadowFrustum(const Vec3& lightDir, const BoundsCache::Box& scene, const std::array<Vec3, 8>* view,
                               int mapSize) {
    ShadowFrustum out;
    if (glm::dot(lightDir, lightDir) < 1e-12f || mapSize <= 0 || !(scene.min.x <= scene.max.x)) return out;
    const Vec3 f = glm::normalize(lightDir);
    const Vec3 upHint = std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 right = glm::normalize(glm::cross(upHint, f));
    const Vec3 up = glm::cross(f, right);
    // Rows: right, up, forward. Depth grows along the light.
    Mat4 rot(1.0f);
    for (int c = 0; c < 3; ++c) {
        rot[c][0] = right[c];
        rot[c][1] = up[c];
        rot[c][2] = f[c];
    }
    BoundsCache::Box s = emptyBox();
    for (const Vec3& c : corners(scene)) grow(s, Vec3(rot * Vec4(c, 1.0f)));
    BoundsCache::Box across = s;
    if (view) {
        BoundsCache::Box v = emptyBox();
        for (const Vec3& c : *view) grow(v, Vec3(rot * Vec4(c, 1.0f)));
        BoundsCache::Box both = s;
        both.min = glm::max(s.min, v.min);
        both.max = glm::min(s.max, v.max);
        if (both.min.x < both.max.x && both.min.y < both.max.y) across = both;
    }
    const float sceneExtent = std::max({s.max.x - s.min.x, s.max.y - s.min.y, s.max.z - s.min.z, 1e-3f});
    const float step = sceneExtent / 16.0f;
    const float size = static_cast<float>(mapSize);
    float lo[2], width[2];
    for (int a = 0; a < 2; ++a) {
        // Two texels of slack for the snap, then whole steps.
        const float raw = std::max(across.max[a] - across.min[a], step);
        width[a] = std::ceil(raw * (1.0f + 2.0f / size) / step) * step;
        const float texel = width[a] / size;
        lo[a] = std::floor(across.min[a] / texel) * texel;
    }
    const float pad = 0.02f * sceneExtent;
    const float z0 = s.min.z - pad, z1 = s.max.z + pad;
    Mat4 proj(1.0f);
    proj[0][0] = 2.0f / width[0];
    proj[1][1] = 2.0f / width[1];
    proj[2][2] = 2.0f / (z1 - z0);
    proj[3][0] = -2.0f * lo[0] / width[0] - 1.0f;
    proj[3][1] = -2.0f * lo[1] / width[1] - 1.0f;
    proj[3][2] = -2.0f * z0 / (z1 - z0) - 1.0f;
    out.valid = true;
    out.viewProj = proj * rot;
    out.texelWorld = std::max(width[0], width[1]) / size;
    out.depthRange = z1 - z0;
    return out;
}

bool sphereLike(const MeshRenderer& renderer, BoundsCache& bounds, Vec3& centre, float& radius) {
    const std::shared_ptr<const MeshData> mesh = renderer.mesh();
    if (!mesh || mesh->indices.empty()) return false;
    const BoundsCache::Box& box = bounds.of(mesh);
    const Vec3 scale = glm::abs(renderer.object().lossyScale());
    const Vec3 ext = (box.max - box.min) * scale;
    const float lo = std::min({ext.x, ext.y, ext.z}), hi = std::max({ext.x, ext.y, ext.z});
    if (lo <= 1e-6f || hi > lo * 1.15f) return false;
    centre = Vec3(renderer.object().localToWorld() * Vec4(0.5f * (box.min + box.max), 1.0f));
    radius = 0.5f * hi;
    return true;
}

std::vector<ContactShadow> findContactShadows(const World& world, PhysicsWorld* physics, BoundsCache& bounds,
                                              float strength, float reach) {
    std::vector<ContactShadow> out;
    if (strength <= 0.0f || reach <= 0.0f) return out;
    std::vector<MeshRenderer*> receivers;
    bool receiversListed = false;
    const Vec3 down(0.0f, -1.0f, 0.0f);
    for (SceneObject* ball : world.findAllWithTag("Ball")) {
        MeshRenderer* renderer = nullptr;
        Vec3 centre(0.0f);
        float radius = 0.0f;
        for (MeshRenderer* mr : ball->getComponents<MeshRenderer>())
            if (mr->enabled() && sphereLike(*mr, bounds, centre, radius)) {
                renderer = mr;
                break;
            }
        if (!renderer) continue;
        const float maxDistance = radius * (1.0f + reach);

        bool found = false, receives = true;
        Vec3 point(0.0f), normal(0.0f, 1.0f, 0.0f);
        RaycastHit hit;
        if (physics && physics->raycast(centre, down, maxDistance, hit)) {
            found = true;
            point = hit.point;
            normal = hit.normal;
            for (SceneObject* o : {hit.collider ? &hit.collider->object() : nullptr, hit.object})
                if (o)
                    if (const auto* r = o->getComponent<MeshRenderer>(); r && !r->receiveShadows) receives = false;
        } else {
            if (!receiversListed) {
                for (MeshRenderer* mr : world.findComponents<MeshRenderer>())
                    if (mr->enabled() && mr->receiveShadows && !mr->object().compareTag("Ball") && mr->mesh() &&
                        !mr->mesh()->indices.empty())
                        receivers.push_back(mr);
                receiversListed = true;
            }
            float nearest = maxDistance;
            for (MeshRenderer* mr : receivers) {
                float t = 0.0f;
                Vec3 n(0.0f);
                if (rayIntoBox(centre, down, bounds.of(mr->mesh()), mr->object().localToWorld(), nearest, t, n)) {
                    nearest = t;
                    point = centre + down * t;
                    normal = n;
                    found = true;
                }
            }
        }
        if (!found || !receives) continue;
        if (glm::dot(normal, -down) < 0.0f) normal = -normal;
        const float above = glm::dot(centre - point, normal);  // centre's height over the surface plane
        const float gap = std::max(0.0f, above - radius);
        const float opacity = strength * clamp01(1.0f - gap / (reach * radius));
        if (opacity <= 0.01f) continue;
        ContactShadow c;
        c.normal = normal;
        c.centre = centre - normal * above;
        c.radius = radius * (1.2f + 0.6f * gap / radius);
        c.opacity = opacity;
        c.layer = ball->layer();
        out.push_back(c);
    }
    return out;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = depth_ = 0;
    size_ = 0;
}

bool ShadowMap::resize(int size) {
    if (size == size_ && fbo_) return true;
    release();
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison: each lookup is already a 2×2 test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map nothing is in shadow
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::bindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace platform::gl
