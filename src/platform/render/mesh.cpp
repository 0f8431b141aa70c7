/*
 * Generates the built-in shapes as indexed triangle lists, and checks or derives data for meshes
 * in general. The shapes are put together from helpers that append quads, rings around y and flat
 * discs, each offsetting its indices by the vertices already present so that calls can be combined
 * in one mesh. Triangles are wound so that cross(second - first, third - first) points out of the
 * surface, the rule recalculateNormals also follows. Finished shapes are built on first request,
 * kept in static tables and shared as const data.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace platform {

SubMesh MeshData::subMesh(size_t i) const {
    // A mesh without a sub-mesh list counts as having one, number 0, that covers every index. Any
    // number past the end gives a default SubMesh instead of failing.
    if (subMeshes.empty()) return i == 0 ? SubMesh{0, static_cast<uint32_t>(indices.size())} : SubMesh{};
    return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

// The search starts from the first vertex because starting from zero would pull the origin into
// the box: for x values 2 and 5 the minimum has to be 2. A mesh without vertices gives the origin.
Vec3 MeshData::boundsMin() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 m = positions.front();
    for (const Vec3& p : positions) m = glm::min(m, p);
    return m;
}

Vec3 MeshData::boundsMax() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 m = positions.front();
    for (const Vec3& p : positions) m = glm::max(m, p);
    return m;
}

// Stops at the first mismatch and describes it; an empty string means none was found. Normals and
// uvs need one entry per vertex, while colours may be left out altogether.
std::string MeshData::validate() const {
    const size_t n = positions.size();
    if (normals.size() != n) return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " positions";
    if (uvs.size() != n) return "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " positions";
    if (!colors.empty() && colors.size() != n)
        return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " positions";
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n) return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the last vertex";
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const SubMesh& sm = subMeshes[s];
        // Widening before the addition keeps a large firstIndex from wrapping to a small sum: in
        // 32 bits, 4294967295 + 3 would give 2 and seem to fit.
        if (sm.indexCount % 3 != 0 || static_cast<size_t>(sm.firstIndex) + sm.indexCount > indices.size())
            return "sub-mesh " + std::to_string(s) + " does not fit the index list";
    }
    return {};
}

// Indices are not range-checked here, so each must be below the vertex count. Smoothing follows
// shared indices, not positions: vertices duplicated at one spot keep separate normals and so a
// hard edge.
void MeshData::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3& a = positions[indices[t]];
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // large triangles count for more. A right triangle with legs of 2 adds a vector of length
        // 4, one with legs of 1 a vector of length 1.
        const Vec3 n = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
        for (int k = 0; k < 3; ++k) normals[indices[t + k]] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose contributions cancel out, has length 0. It gets
        // the up axis, as dividing would give NaN.
        n = len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
}

namespace {

// Appends a quad a-b-c-d (counter-clockwise seen from the side `normal` points to).
void addQuad(MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const std::array<Vec3, 4> p{a, b, c, d};
    const std::array<Vec2, 4> uv{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(p[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uv[i]);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Faces share no vertices, since each corner needs a different normal per face: 24 vertices and 36
// indices in all.
MeshData makeCube() {
    MeshData m;
    m.name = "Cube";
    const float h = 0.5f;
    // For each face: normal, and two in-plane axes u, v with cross(u, v) = normal.
    const std::array<std::array<Vec3, 3>, 6> faces{{
        {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
        {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0)},
        {Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0)},
        {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
    }};
    for (const auto& f : faces) {
        const Vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        // For the +x face this gives (0.5, -0.5, 0.5), (0.5, -0.5, -0.5), (0.5, 0.5, -0.5) and
        // (0.5, 0.5, 0.5).
        addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, f[0]);
    }
    return m;
}

// Rings of vertices around y; `ringY(i)` and `ringR(i)` give each ring's height
// and radius, `ringN(i, dir)` its normal. Longitude goes clockwise seen from +y
// so that the winding faces outwards in this left-handed world.
template <class Y, class R, class N>
void addLathe(MeshData& m, int rings, int segments, Y ringY, R ringR, N ringN, float vFrom, float vTo) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= rings; ++i) {
        // The last column repeats the position of the first, because the seam needs both u = 1 (s
        // = 0) and u = 0 (s = segments).
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir(std::cos(a), 0.0f, std::sin(a));
            m.positions.push_back(Vec3(dir.x * ringR(i), ringY(i), dir.z * ringR(i)));
            m.normals.push_back(ringN(i, dir));
            m.uvs.push_back(Vec2(1.0f - static_cast<float>(s) / static_cast<float>(segments),
                                 vFrom + (vTo - vFrom) * static_cast<float>(i) / static_cast<float>(rings)));
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on ring i, c and d the ones above them on ring i + 1. With 24
            // segments the stride is 25, so i = 2, s = 3 gives 53, 54, 78 and 79 past base.
            const uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(s);
            const uint32_t b = a + 1, c = a + stride, d = c + 1;
            // Skip the degenerate triangles at the poles.
            if (ringR(i) > 0.0f) m.indices.insert(m.indices.end(), {a, c, b});
            if (ringR(i + 1) > 0.0f) m.indices.insert(m.indices.end(), {b, c, d});
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void addCap(MeshData& m, float y, float radius, int segments, bool up) {
    // The rim gets its own vertices even where a side wall already has some there, so the cap
    // keeps a vertical normal and the edge stays sharp.
    const auto centre = static_cast<uint32_t>(m.positions.size());
    const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.positions.push_back(Vec3(0.0f, y, 0.0f));
    m.normals.push_back(n);
    m.uvs.push_back(Vec2(0.5f));
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.positions.push_back(Vec3(std::cos(a) * radius, y, std::sin(a) * radius));
        m.normals.push_back(n);
        m.uvs.push_back(Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
        // Angles run from +x towards +z, so centre, b, a faces +y and the reverse order faces -y.
        if (up) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// `div` divides the rings and segments (coarser versions for small sizes).
MeshData makeSphere(int div = 1) {
    MeshData m;
    m.name = "Sphere";
    const int rings = 16 / div, segments = 24 / div;
    auto lat = [&](int i) { return -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings); };
    // The pole radius is given as exactly 0 because a rounded cosine need not be, and addLathe
    // tests for radius > 0 to leave out the collapsed triangles. At full detail that leaves 24 *
    // (2 * 16 - 2) = 720 triangles.
    addLathe(m, rings, segments, [&](int i) { return 0.5f * std::sin(lat(i)); },
             [&](int i) { return i == 0 || i == rings ? 0.0f : 0.5f * std::cos(lat(i)); },
             [&](int i, const Vec3& d) { return glm::normalize(d * std::cos(lat(i)) + Vec3(0, std::sin(lat(i)), 0)); },
             0.0f, 1.0f);
    return m;
}

MeshData makeCylinder(int div = 1) {
    MeshData m;
    m.name = "Cylinder";
    const int segments = 24 / div;
    addLathe(m, 1, segments, [](int i) { return i == 0 ? -1.0f : 1.0f; }, [](int) { return 0.5f; },
             [](int, const Vec3& d) { return d; }, 0.0f, 1.0f);
    addCap(m, 1.0f, 0.5f, segments, true);
    addCap(m, -1.0f, 0.5f, segments, false);
    return m;
}

MeshData makeCapsule(int div = 1) {
    MeshData m;
    m.name = "Capsule";
    const int half = 8 / div, segments = 24 / div;
    // Rings 0..half: bottom hemisphere; half+1..2*half+1: top hemisphere.
    const int rings = 2 * half + 1;
    // The equator appears twice, which makes the straight wall between the hemispheres. With half
    // = 8, rings 8 and 9 both get k = 8 and latitude 0, but y is -0.5 for one and 0.5 for the
    // other.
    auto lat = [&](int i) {
        const int k = i <= half ? i : i - 1;
        return -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(2 * half);
    };
    auto y = [&](int i) { return 0.5f * std::sin(lat(i)) + (i <= half ? -0.5f : 0.5f); };
    addLathe(m, rings, segments, y, [&](int i) { return i == 0 || i == rings ? 0.0f : 0.5f * std::cos(lat(i)); },
             [&](int i, const Vec3& d) { return glm::normalize(d * std::cos(lat(i)) + Vec3(0, std::sin(lat(i)), 0)); },
             0.0f, 1.0f);
    return m;
}

MeshData makePlane() {
    MeshData m;
    m.name = "Plane";
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            m.positions.push_back(Vec3(static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f));
            m.normals.push_back(Vec3(0, 1, 0));
            m.uvs.push_back(Vec2(static_cast<float>(x) / cells, static_cast<float>(z) / cells));
        }
    for (uint32_t z = 0; z < cells; ++z)
        for (uint32_t x = 0; x < cells; ++x) {
            // Each row has 11 vertices for 10 cells, hence the cells + 1 step to the next z. Cell
            // x = 2, z = 1 uses vertices 13, 14, 24 and 25.
            const uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

MeshData makeQuad() {
    MeshData m;
    m.name = "Quad";
    // Seen from −z with x to the right: a, b, c, d run counter-clockwise in the
    // mirror image, which is clockwise on screen.
    addQuad(m, Vec3(-0.5f, -0.5f, 0), Vec3(-0.5f, 0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0, 0, -1));
    // addQuad assumes its second corner lies along u, but here it is the upper left one, so the
    // uvs are replaced to keep v pointing up.
    m.uvs = {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    return m;
}

}  // namespace

// call_once makes simultaneous first callers wait until the whole table is filled; later calls
// just read it. A kind outside the table, or one whose slot was not filled, gives nullptr.
std::shared_ptr<const MeshData> primitiveMesh(MeshPrimitive kind) {
    static std::once_flag once;
    static std::array<std::shared_ptr<const MeshData>, 7> meshes;
    std::call_once(once, [] {
        meshes[static_cast<size_t>(MeshPrimitive::Cube)] = std::make_shared<const MeshData>(makeCube());
        meshes[static_cast<size_t>(MeshPrimitive::Sphere)] = std::make_shared<const MeshData>(makeSphere());
        meshes[static_cast<size_t>(MeshPrimitive::Cylinder)] = std::make_shared<const MeshData>(makeCylinder());
        meshes[static_cast<size_t>(MeshPrimitive::Capsule)] = std::make_shared<const MeshData>(makeCapsule());
        meshes[static_cast<size_t>(MeshPrimitive::Plane)] = std::make_shared<const MeshData>(makePlane());
        meshes[static_cast<size_t>(MeshPrimitive::Quad)] = std::make_shared<const MeshData>(makeQuad());
    });
    const auto i = static_cast<size_t>(kind);
    return i < meshes.size() ? meshes[i] : nullptr;
}

int primitiveLodSegments(int level) {
    // Every level needs a non-zero entry, since primitiveMeshLod divides by it. Levels outside the
    // range are clamped: -1 gives 24 and 9 gives 6.
    static constexpr int kSegments[kPrimitiveLodLevels] = {24, 12, 8, 6};
    return kSegments[std::clamp(level, 0, kPrimitiveLodLevels - 1)];
}

// Shapes without round parts have no coarser versions and return the full mesh at any level. The
// first request for a reduced shape builds all the reduced ones together.
std::shared_ptr<const MeshData> primitiveMeshLod(MeshPrimitive kind, int level) {
    level = std::clamp(level, 0, kPrimitiveLodLevels - 1);
    if (level == 0 || (kind != MeshPrimitive::Sphere && kind != MeshPrimitive::Cylinder && kind != MeshPrimitive::Capsule))
        return primitiveMesh(kind);
    static std::once_flag once;
    static std::array<std::array<std::shared_ptr<const MeshData>, 3>, kPrimitiveLodLevels - 1> meshes;  // [level - 1][kind]
    std::call_once(once, [] {
        for (int l = 1; l < kPrimitiveLodLevels; ++l) {
            // 24 is the full segment count in the three make functions and has to match them.
            // Level 2 has 8 segments, so div is 3 and the sphere gets 16 / 3 = 5 rings.
            const int div = 24 / primitiveLodSegments(l);
            auto& m = meshes[static_cast<size_t>(l - 1)];
            m[0] = std::make_shared<const MeshData>(makeSphere(div));
            m[1] = std::make_shared<const MeshData>(makeCylinder(div));
            m[2] = std::make_shared<const MeshData>(makeCapsule(div));
        }
    });
    // The numbering must match the order in which m[0] to m[2] are filled above; the early return
    // has already ruled out other kinds.
    const size_t k = kind == MeshPrimitive::Sphere ? 0 : kind == MeshPrimitive::Cylinder ? 1 : 2;
    return meshes[static_cast<size_t>(level - 1)][k];
}

}  // namespace platform
