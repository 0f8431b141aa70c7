/*
 * Works out what the shadow passes need: which light casts, the box of space its depth map covers,
 * which casters can stay in a kept layer, and where contact discs lie. The box is fitted in the
 * light's own axes and snapped, so that small movements leave it unchanged and the kept layer
 * stays usable. The caster plan compares each frame with the last and sorts casters into those
 * drawn once and those drawn every frame. The depth textures at the end hold the frame's map and,
 * when asked for, the kept layer that is copied into it.
 */
#include "platform/gl/gl_shadows.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene_object.h"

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
    // Bits 0, 1 and 2 of i pick max over min for x, y and z: i = 5 gives max.x, min.y, max.z.
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = Vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    return c;
}

// Nearest entry of a ray into a mesh renderer's oriented box, with the normal
// of the face it enters through. Boxes holding the origin do not count.
bool rayIntoBox(const Vec3& origin, const Vec3& dir, const BoundsCache::Box& local, const Mat4& model, float maxDistance,
                float& distance, Vec3& normal) {
    // The ray is taken into the box's local space, where the faces are axis-aligned, and cut
    // against three pairs of planes. It is inside the box between the latest entry and the
    // earliest exit. For a box from -0.5 to 0.5 and a ray down from y = 2, the y planes give 1.5
    // and 2.5, so it enters at 1.5 through the top. dir must be of unit length for the distance to
    // be in world units.
    const Mat4 inv = glm::inverse(model);
    const Vec3 o = Vec3(inv * Vec4(origin, 1.0f));
    const Vec3 d = Vec3(inv * Vec4(origin + dir, 1.0f)) - o;  // keeps the world distance as the ray parameter
    float tEnter = -kInf, tExit = kInf;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of planes either misses for good or is not limited by them;
        // dividing would blow up.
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
    // A negative entry means the origin is inside the box or the box lies behind it. No axis means
    // the direction was close to zero on all three.
    if (axis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return false;
    Vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    // Normals go through the inverse transpose, which keeps them perpendicular to the face under
    // uneven scale.
    normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * n);
    distance = tEnter;
    return true;
}

}  // namespace

const BoundsCache::Box& BoundsCache::of(const std::shared_ptr<const MeshData>& data) {
    Entry& e = entries_[data.get()];
    // The key is a bare address, which a new mesh can get after an old one is freed. The weak
    // pointer exposes that, and also fills a new entry, whose source starts out expired. data must
    // not be null.
    if (e.source.expired() || e.source.lock() != data) {
        e.source = data;
        e.box = {data->boundsMin(), data->boundsMax()};
    }
    return e.box;
}

void BoundsCache::prune() {
    // Only frees memory: a stale entry would be refreshed by of() anyway.
    std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

BoundsCache::Box worldBox(const BoundsCache::Box& local, const Mat4& model) {
    BoundsCache::Box out = emptyBox();
    // All eight corners are needed, since a rotation can bring any of them to the edge. The result
    // encloses the turned box and may be larger: a unit cube turned 45 degrees about y becomes
    // about 1.41 wide in x and z.
    for (const Vec3& c : corners(local)) grow(out, Vec3(model * Vec4(c, 1.0f)));
    return out;
}

bool outsideClip(const Mat4& viewProj, const BoundsCache::Box& box) {
    // An empty box is outside every view; written as a negation so that a NaN bound counts as
    // empty too.
    if (!(box.min.x <= box.max.x)) return true;
    const Vec4 row[4] = {glm::row(viewProj, 0), glm::row(viewProj, 1), glm::row(viewProj, 2), glm::row(viewProj, 3)};
    // The six sides: -w <= x, y, z <= w as planes in world space.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vec4 plane = row[3] + sign * row[axis];
            // The corner of the box farthest along the plane's normal.
            const Vec3 p(plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                         plane.z >= 0.0f ? box.max.z : box.min.z);
            // If even the farthest corner is behind one plane, the whole box is. The test errs
            // towards drawing: a box outside near an edge of the view may be behind no single
            // plane and is then reported as not outside.
            if (glm::dot(Vec3(plane), p) + plane.w < 0.0f) return true;
        }
    return false;
}

Light* shadowLight(const std::vector<Light*>& lights, bool fallbackToMain) {
    Light* brightest = nullptr;
    float best = 0.0f;
    for (Light* l : lights) {
        if (l->type != LightType::Directional) continue;
        // The first directional light marked for shadows wins by list order, however bright the
        // others are.
        if (l->shadows) return l;
        const float power = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
        // The null test lets a light of zero power be chosen when there is nothing better; on a
        // tie the earlier light stays.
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
    // The near four corners come first, then the far four, each set in the order of uv.
    for (size_t z = 0; z < 2; ++z)
        for (size_t i = 0; i < 4; ++i) c[z * 4 + i] = camera.viewportToWorldPoint(Vec3(uv[i], depths[z]));
    return c;
}

ShadowFrustum fitShadowFrustum(const Vec3& lightDir, const BoundsCache::Box& scene, const std::array<Vec3, 8>* view,
                               int mapSize) {
    ShadowFrustum out;
    // Without a direction, a map size or a scene there is nothing to fit, and the result is
    // returned before valid is set.
    if (glm::dot(lightDir, lightDir) < 1e-12f || mapSize <= 0 || !(scene.min.x <= scene.max.x)) return out;
    // The scene box rounded out to a grid a power of two in size, near a 32nd
    // of the box: things moving inside the box leave the light's box as it was
    // (and the kept layer of the map valid).
    BoundsCache::Box rounded = scene;
    {
        const float extent = std::max({scene.max.x - scene.min.x, scene.max.y - scene.min.y,
                                       scene.max.z - scene.min.z, 1e-3f});
        // The grid is between a 64th and a 32nd of the extent. With an extent of 40, 40 / 32 =
        // 1.25 rounds down to a grid of 1, so a side from -19.3 to 20.7 becomes -20 to 21.
        const float grid = std::exp2(std::floor(std::log2(extent / 32.0f)));
        rounded.min = glm::floor(scene.min / grid) * grid;
        rounded.max = glm::ceil(scene.max / grid) * grid;
    }
    const Vec3 f = glm::normalize(lightDir);
    // With a light close to vertical, the y axis would be almost parallel to f and their cross
    // product close to zero, so x is used instead.
    const Vec3 upHint = std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 right = glm::normalize(glm::cross(upHint, f));
    const Vec3 up = glm::cross(f, right);
    // Rows: right, up, forward. Depth grows along the light.
    Mat4 rot(1.0f);
    // glm indexes by column first, so the fixed second index fills a row, and rot * p gives p's
    // distances along right, up and f.
    for (int c = 0; c < 3; ++c) {
        rot[c][0] = right[c];
        rot[c][1] = up[c];
        rot[c][2] = f[c];
    }
    BoundsCache::Box s = emptyBox();
    for (const Vec3& c : corners(rounded)) grow(s, Vec3(rot * Vec4(c, 1.0f)));
    BoundsCache::Box across = s;
    if (view) {
        BoundsCache::Box v = emptyBox();
        for (const Vec3& c : *view) grow(v, Vec3(rot * Vec4(c, 1.0f)));
        BoundsCache::Box both = s;
        both.min = glm::max(s.min, v.min);
        both.max = glm::min(s.max, v.max);
        // Only x and y are narrowed to the view. Depth stays that of the whole scene, because a
        // caster outside the view, towards the light, can still throw its shadow into it. If the
        // two do not overlap, the whole scene is covered.
        if (both.min.x < both.max.x && both.min.y < both.max.y) across = both;
    }
    const float sceneExtent = std::max({s.max.x - s.min.x, s.max.y - s.min.y, s.max.z - s.min.z, 1e-3f});
    const float step = sceneExtent / 16.0f;
    const float size = static_cast<float>(mapSize);
    float lo[2], width[2];
    for (int a = 0; a < 2; ++a) {
        // Two texels of slack for the snap, then whole steps.
        const float raw = std::max(across.max[a] - across.min[a], step);
        // Whole steps keep the texel size constant while the view changes a little. With a scene
        // extent of 32 the step is 2, and a raw width of 9.1 in a 1024 map becomes 10. The two
        // texels of slack make up for the start being rounded down below, which could otherwise
        // cut off the far edge.
        width[a] = std::ceil(raw * (1.0f + 2.0f / size) / step) * step;
        const float texel = width[a] / size;
        // The start moves by whole texels only, so still edges fall on the same texels as the
        // camera moves and do not shimmer.
        lo[a] = std::floor(across.min[a] / texel) * texel;
    }
    // A margin at both ends of the depth range, so that surfaces right at the edge of the scene
    // box are not clipped.
    const float pad = 0.02f * sceneExtent;
    const float z0 = s.min.z - pad, z1 = s.max.z + pad;
    Mat4 proj(1.0f);
    // An orthographic projection written out: lo to lo + width maps to -1 to 1, and z0 to z1
    // likewise. Depth is not negated, since z already grows away from the light.
    proj[0][0] = 2.0f / width[0];
    proj[1][1] = 2.0f / width[1];
    proj[2][2] = 2.0f / (z1 - z0);
    proj[3][0] = -2.0f * lo[0] / width[0] - 1.0f;
    proj[3][1] = -2.0f * lo[1] / width[1] - 1.0f;
    proj[3][2] = -2.0f * z0 / (z1 - z0) - 1.0f;
    out.valid = true;
    out.viewProj = proj * rot;
    // The two sides can differ in width; the larger texel is the one reported.
    out.texelWorld = std::max(width[0], width[1]) / size;
    out.depthRange = z1 - z0;
    out.lightDir = f;
    out.mapSize = mapSize;
    // The corners kept here are of the area before widening and snapping, taken back to world
    // space. keepsShadowFrustum tests them against an earlier box, whose slack can then absorb
    // small changes.
    const Mat4 back = glm::transpose(rot);  // a rotation: its inverse
    for (int i = 0; i < 8; ++i)
        out.needed[static_cast<size_t>(i)] = Vec3(back * Vec4(i & 1 ? across.max.x : across.min.x,
                                                              i & 2 ? across.max.y : across.min.y,
                                                              i & 4 ? s.max.z : s.min.z, 1.0f));
    return out;
}

ShadowFrustum fitShadowFrustumToCamera(const Vec3& lightDir, const BoundsCache::Box& scene, const Camera& camera,
                                       int mapSize) {
    const Vec3 eye = camera.object().position(), forward = camera.object().forward();
    float farthest = 0.0f;
    // Ends the view at the scene's farthest corner along the camera's forward axis: with a far
    // plane at 1000 and the scene ending at 60, the map covers 60 and its texels are much finer.
    for (const Vec3& c : corners(scene)) farthest = std::max(farthest, glm::dot(c - eye, forward));
    farthest = std::min(farthest, camera.farClipPlane);
    std::array<Vec3, 8> view{};
    // When no corner of the scene lies beyond the near plane there is no view volume to fit, so
    // the map covers the whole scene.
    const bool seen = farthest > camera.nearClipPlane;
    if (seen) view = viewCorners(camera, farthest);
    return fitShadowFrustum(lightDir, scene, seen ? &view : nullptr, mapSize);
}

bool keepsShadowFrustum(const ShadowFrustum& previous, const ShadowFrustum& fresh, float coarser) {
    if (!previous.valid || !fresh.valid || previous.lightDir != fresh.lightDir || previous.mapSize != fresh.mapSize)
        return false;
    // A finer earlier map passes; a coarser one passes up to the given factor. With coarser at 1.5
    // and a fresh texel of 0.02, up to 0.03 is accepted.
    if (previous.texelWorld > fresh.texelWorld * coarser) return false;
    for (const Vec3& corner : fresh.needed) {
        const Vec4 c = previous.viewProj * Vec4(corner, 1.0f);
        // The earlier box is convex, so if all eight corners are inside it, so is everything
        // between them.
        for (int a = 0; a < 3; ++a)
            if (std::abs(c[a] / c.w) > 1.0f) return false;
    }
    return true;
}

bool sphereLike(const MeshRenderer& renderer, BoundsCache& bounds, Vec3& centre, float& radius) {
    const std::shared_ptr<const MeshData> mesh = renderer.mesh();
    if (!mesh || mesh->indices.empty()) return false;
    const BoundsCache::Box& box = bounds.of(mesh);
    const Vec3 scale = glm::abs(renderer.object().lossyScale());
    const Vec3 ext = (box.max - box.min) * scale;
    const float lo = std::min({ext.x, ext.y, ext.z}), hi = std::max({ext.x, ext.y, ext.z});
    // Flat meshes are refused, and so are those whose longest side is over 15% longer than the
    // shortest: 1 by 1 by 1.1 passes, 1 by 1 by 1.2 does not. Only the box is compared, not the
    // shape within it.
    if (lo <= 1e-6f || hi > lo * 1.15f) return false;
    centre = Vec3(renderer.object().localToWorld() * Vec4(0.5f * (box.min + box.max), 1.0f));
    radius = 0.5f * hi;
    return true;
}

std::vector<ContactShadow> findContactShadows(const std::vector<MeshRenderer*>& renderers, PhysicsWorld* physics,
                                              BoundsCache& bounds, float strength, float reach) {
    std::vector<ContactShadow> out;
    if (strength <= 0.0f || reach <= 0.0f) return out;
    std::vector<MeshRenderer*> receivers;
    bool receiversListed = false;
    const Vec3 down(0.0f, -1.0f, 0.0f);
    for (MeshRenderer* round : renderers) {
        Vec3 centre(0.0f);
        float radius = 0.0f;
        if (!round->contactShadow || !round->enabled() || !sphereLike(*round, bounds, centre, radius)) continue;
        // The ray starts at the centre, so one radius takes it to the underside and reach more
        // radii to where the disc has faded out: radius 0.5 and reach 4 give 2.5.
        const float maxDistance = radius * (1.0f + reach);

        bool found = false, receives = true;
        Vec3 point(0.0f), normal(0.0f, 1.0f, 0.0f);
        RaycastHit hit;
        if (physics && physics->raycast(centre, down, maxDistance, hit)) {
            found = true;
            point = hit.point;
            normal = hit.normal;
            // The mesh renderer of the surface may sit on either object, and one that refuses
            // shadows is enough to drop the disc. The boxes below are not tried then, as the ray
            // did hit something.
            for (SceneObject* o : {hit.collider ? &hit.collider->object() : nullptr, hit.object})
                if (o)
                    if (const auto* r = o->getComponent<MeshRenderer>(); r && !r->receiveShadows) receives = false;
        } else {
            // Listed once per call, and only if some ray finds no collider. Meshes that have
            // contact discs themselves are left out, so they do not catch each other's.
            if (!receiversListed) {
                for (MeshRenderer* mr : renderers)
                    if (mr->enabled() && mr->receiveShadows && !mr->contactShadow && mr->mesh() &&
                        !mr->mesh()->indices.empty())
                        receivers.push_back(mr);
                receiversListed = true;
            }
            float nearest = maxDistance;
            for (MeshRenderer* mr : receivers) {
                float t = 0.0f;
                Vec3 n(0.0f);
                if (rayIntoBox(centre, down, bounds.of(mr->mesh()), mr->object().localToWorld(), nearest, t, n)) {
                    // Shortens the ray for the remaining boxes, so the last one accepted is the
                    // nearest.
                    nearest = t;
                    point = centre + down * t;
                    normal = n;
                    found = true;
                }
            }
        }
        if (!found || !receives) continue;
        // The heights below need a normal on the mesh's side of the surface, so one that points
        // down is turned over.
        if (glm::dot(normal, -down) < 0.0f) normal = -normal;
        const float above = glm::dot(centre - point, normal);  // centre's height over the surface plane
        // A mesh sunk into the surface counts as resting on it. With radius 0.5, the centre 1.5
        // above a floor, reach 4 and strength 0.65, the gap is 1, the opacity 0.65 * (1 - 1 / 2) =
        // 0.325 and the disc radius 0.5 * (1.2 + 1.2) = 1.2.
        const float gap = std::max(0.0f, above - radius);
        const float opacity = strength * clamp01(1.0f - gap / (reach * radius));
        if (opacity <= 0.01f) continue;
        ContactShadow c;
        c.normal = normal;
        // The foot of the perpendicular from the centre, which on a slope is not the point the
        // vertical ray hit.
        c.centre = centre - normal * above;
        c.radius = radius * (1.2f + 0.6f * gap / radius);
        c.opacity = opacity;
        c.layer = round->object().layer();
        out.push_back(c);
    }
    return out;
}

// Each caster has a track that counts the frames it has stood unchanged. Once settled it goes into
// toKeep, to be drawn into the kept layer, and on later frames it is in neither list while the
// layer holds. Keys must be distinct: two casters sharing a track could leave the second undrawn.
ShadowCasterCache::Plan ShadowCasterCache::plan(const std::vector<Caster>& casters, const Mat4& lightViewProj) {
    Plan plan;
    ++frame_;
    // A light box that moved leaves nothing where it was drawn.
    const bool boxMoved = !haveViewProj_ || lightViewProj != viewProj_;
    viewProj_ = lightViewProj;
    haveViewProj_ = true;
    bool redraw = !layerValid_ || boxMoved;
    for (const Caster& c : casters) {
        auto [it, added] = tracks_.try_emplace(c.key);
        Track& t = it->second;
        t.seen = frame_;
        // A new light box may draw a caster in other detail: it has not moved for that.
        const bool reshaped = t.geometry != c.geometry && !boxMoved;
        if (added || reshaped || t.model != c.model || !c.keepable) {
            // A change matters to the layer only if this caster is in it; others were being drawn
            // every frame anyway.
            redraw = redraw || t.kept;
            t.model = c.model;
            t.still = 0;
            t.kept = false;
        } else if (t.still < settleFrames_) {
            ++t.still;
        }
        // Stored even when the box moved, so a change of detail made then is not taken for a new
        // shape on the next frame.
        t.geometry = c.geometry;
    }
    // A kept caster that is gone must leave the kept layer too.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        redraw = redraw || it->second.kept;
        it = tracks_.erase(it);
    }
    kept_ = 0;
    // While the box moves, a layer would be out of date as soon as it was drawn, so everything
    // goes straight into the map. The still counts survive, so casters that had settled go back
    // into the layer on the first frame the box holds.
    if (boxMoved) {
        layerValid_ = false;
        for (auto& kv : tracks_) kv.second.kept = false;
        return drawAll(casters.size());
    }
    plan.redraw = redraw;
    for (size_t i = 0; i < casters.size(); ++i) {
        Track& t = tracks_[casters[i].key];
        // A redraw starts from an empty layer, so casters already in it must pass through toKeep
        // again. Without one, newly settled casters are added to what is there.
        if (redraw) t.kept = false;
        if (!t.kept && t.still >= settleFrames_ && casters[i].keepable) {
            t.kept = true;
            plan.toKeep.push_back(i);
        } else if (!t.kept) {
            plan.everyFrame.push_back(i);
        }
        if (t.kept) ++kept_;
    }
    if (kept_ == 0) {  // nothing to keep: no layer to clear or copy
        // Makes the next caster that settles start a fresh layer instead of adding to old
        // contents.
        layerValid_ = false;
        return drawAll(casters.size());
    }
    layerValid_ = true;
    return plan;
}

ShadowCasterCache::Plan ShadowCasterCache::drawAll(size_t count) {
    Plan plan;
    plan.direct = true;
    plan.everyFrame.resize(count);
    for (size_t i = 0; i < count; ++i) plan.everyFrame[i] = i;
    return plan;
}

// Makes the next plan rebuild the layer. The still counts are left alone, so settled casters need
// not wait again.
void ShadowCasterCache::invalidate() {
    layerValid_ = false;
    for (auto& kv : tracks_) kv.second.kept = false;
    kept_ = 0;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    for (GLuint* t : {&depth_, &keptDepth_})
        if (*t) glDeleteTextures(1, t);
    for (GLuint* f : {&fbo_, &keptFbo_})
        if (*f) glDeleteFramebuffers(1, f);
    fbo_ = depth_ = keptFbo_ = keptDepth_ = 0;
    // Cleared along with the names, so that bindTexture does not go on choosing a kept layer that
    // is gone.
    sampleKept_ = false;
    size_ = 0;
}

namespace {

// A square depth texture for comparison lookups and a framebuffer drawing into it.
bool makeDepthTarget(int size, GLuint& texture, GLuint& fbo) {
    // On failure both names are left set, and the caller has to delete them.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison: each lookup is already a 2×2 test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map nothing is in shadow
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1, lit, where its depth is at most the stored one; the border depth of 1
    // therefore passes for depths up to 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, and older desktop GL rules call a framebuffer incomplete if
    // it still names one to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

bool ShadowMap::resize(int size) {
    if (size == size_ && fbo_) return true;
    // Drops the kept layer as well, which ShadowCasterCache cannot notice by itself: it sees only
    // casters and the light matrix.
    release();
    if (!makeDepthTarget(size, depth_, fbo_)) {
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

bool ShadowMap::bindKeptTarget() {
    // Made on first use, so the second texture costs memory only when casters are kept. It needs a
    // successful resize before it, and takes the same size. After a failure the names are zero
    // again, and the next call tries once more.
    if (!keptFbo_ && fbo_ && !makeDepthTarget(size_, keptDepth_, keptFbo_)) {
        if (keptDepth_) glDeleteTextures(1, &keptDepth_);
        if (keptFbo_) glDeleteFramebuffers(1, &keptFbo_);
        keptDepth_ = keptFbo_ = 0;
    }
    if (!keptFbo_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    glViewport(0, 0, size_, size_);
    return true;
}

void ShadowMap::copyKeptToFrame() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // Depth can be copied only with GL_NEAREST and between equal formats, which holds as
    // makeDepthTarget builds both. This overwrites the frame's whole map, so moving casters must
    // be drawn after it; the map is left bound for them.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    // With sampleKept_ set, the surfaces read the kept layer directly, without a copy into the
    // frame's map.
    glBindTexture(GL_TEXTURE_2D, sampleKept_ ? keptDepth_ : depth_);
}

}  // namespace platform::gl
