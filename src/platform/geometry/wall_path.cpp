/*
 * Turns a flat path, given as an arc or as points, into a solid wall in three stages: a centre
 * line, one eight-corner prism per segment, and a mesh of the outer faces. Each stage calls the
 * one before it, so a path without two distinct points gives no prisms and an empty mesh. Path x
 * and y become world x and z, with height along y. The prism corner order ties the last two stages
 * together: 0 to 3 are left start, left end, right end and right start at the bottom, and 4 to 7
 * lie above them.
 */
#include "platform/geometry/wall_path.h"

#include <cmath>

namespace platform {

namespace {

// Turns the direction a quarter turn: a segment along (1, 0) has the normal (0, 1). Coincident
// points give a zero vector instead of a division by zero.
Vec2 leftNormal(const Vec2& a, const Vec2& b) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 1e-9f) return Vec2(0.0f);
    return Vec2(-d.y, d.x) / len;
}

// Offset from the joint to the left face where segments with left normals n0
// and n1 meet; false when the turn is too sharp for a mitre.
bool mitre(const Vec2& n0, const Vec2& n1, float half, Vec2& out) {
    const Vec2 sum = n0 + n1;
    const float len = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    // Opposite normals, as in a full reversal, cancel out and leave no mitre direction.
    if (len < 1e-6f) return false;
    const Vec2 m = sum / len;
    // c is the cosine of half the turn. Dividing by it keeps the wall at full thickness through
    // the joint: a 90 degree turn has c of about 0.707 and an offset of 1.414 times half.
    const float c = m.x * n0.x + m.y * n0.y;
    if (c < 0.5f) return false;  // beyond a 120 degree turn the spike would be long
    out = m * (half / c);
    return true;
}

}  // namespace

// A positive arcRadius takes precedence over points. The result is empty or has at least two
// points.
std::vector<Vec2> wallPathCentreLine(const WallPathShape& shape) {
    std::vector<Vec2> line;
    if (shape.arcRadius > 0.0f) {
        const int n = shape.arcSegments < 1 ? 1 : shape.arcSegments;
        // n segments need n + 1 points: 0 to 90 degrees in 3 segments gives 0, 30, 60 and 90.
        for (int i = 0; i <= n; ++i) {
            const float a = (shape.arcStartAngle + (shape.arcEndAngle - shape.arcStartAngle) * float(i) / float(n)) * kDegToRad;
            line.push_back(shape.arcCenter + shape.arcRadius * Vec2(std::cos(a), std::sin(a)));
        }
    } else {
        // Repeated neighbours are dropped, since a zero-length segment would have no normal.
        for (const Vec2& p : shape.points)
            if (line.empty() || glm::length(p - line.back()) > 1e-6f) line.push_back(p);
    }
    // The wrap-around index in wallPathPrisms supplies the closing segment, so a repeated first
    // point would add one of zero length.
    if (shape.closed && line.size() > 2 && glm::length(line.front() - line.back()) <= 1e-6f) line.pop_back();
    if (line.size() < 2) line.clear();
    return line;
}

std::vector<WallPrism> wallPathPrisms(const WallPathShape& shape) {
    const std::vector<Vec2> p = wallPathCentreLine(shape);
    std::vector<WallPrism> out;
    if (p.empty() || shape.thickness <= 0.0f || shape.height <= 0.0f) return out;
    // Two points cannot enclose anything; they make a single open segment even when closed is set.
    const bool closed = shape.closed && p.size() > 2;
    const size_t n = p.size();
    const size_t segments = closed ? n : n - 1;
    const float half = shape.thickness * 0.5f;

    std::vector<Vec2> normals(segments);
    for (size_t i = 0; i < segments; ++i) normals[i] = leftNormal(p[i], p[(i + 1) % n]);

    out.reserve(segments);
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        // Square ends are the default. mitre leaves its output alone when it fails, so a sharp
        // turn keeps them; otherwise both neighbours compute the same offset and their corners
        // meet.
        Vec2 so = normals[i] * half, eo = normals[i] * half;
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < segments;
        // Adding segments before subtracting 1 keeps the unsigned index from wrapping at i = 0.
        if (hasPrev) mitre(normals[(i + segments - 1) % segments], normals[i], half, so);
        if (hasNext) mitre(normals[i], normals[(i + 1) % segments], half, eo);
        const Vec2 l0 = a + so, l1 = b + eo, r1 = b - eo, r0 = a - so;
        WallPrism w;
        const Vec2 base[4] = {l0, l1, r1, r0};
        for (int k = 0; k < 4; ++k) {
            w.corners[k] = Vec3(base[k].x, 0.0f, base[k].y);
            w.corners[k + 4] = Vec3(base[k].x, shape.height, base[k].y);
        }
        out.push_back(w);
    }
    return out;
}

MeshData wallPathMesh(const WallPathShape& shape) {
    MeshData mesh;
    mesh.name = "WallPath";
    const std::vector<WallPrism> prisms = wallPathPrisms(shape);
    // Matches the test in wallPathPrisms, as a closed path has one prism per point.
    const bool closed = shape.closed && prisms.size() > 2;
    // Takes four corners in order around a face. Callers need not care about winding: the normal
    // is compared with the direction from the prism's centre, and swapping the second and fourth
    // corners turns the face outward.
    auto quad = [&](const WallPrism& w, int ia, int ib, int ic, int id) {
        Vec3 q[4] = {w.corners[ia], w.corners[ib], w.corners[ic], w.corners[id]};
        Vec3 centre(0.0f);
        for (const Vec3& c : w.corners) centre += c;
        centre /= 8.0f;
        const Vec3 faceCentre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        Vec3 nrm = glm::cross(q[1] - q[0], q[2] - q[0]);
        // The first three corners may coincide or lie in a line, so the other triangle is tried
        // before the face is dropped as having no area.
        if (glm::dot(nrm, nrm) < 1e-20f) nrm = glm::cross(q[2] - q[0], q[3] - q[0]);
        if (glm::dot(nrm, faceCentre - centre) < 0.0f) {
            std::swap(q[1], q[3]);
            nrm = -nrm;
        }
        const float len = glm::length(nrm);
        if (len < 1e-12f) return;
        nrm /= len;
        // Each face gets its own four vertices, so edges stay hard instead of sharing normals.
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            mesh.positions.push_back(q[k]);
            mesh.normals.push_back(nrm);
            mesh.uvs.push_back(uv[k]);
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + k);
    };
    for (size_t i = 0; i < prisms.size(); ++i) {
        const WallPrism& w = prisms[i];
        quad(w, 0, 1, 2, 3);  // bottom
        quad(w, 4, 5, 6, 7);  // top
        quad(w, 0, 1, 5, 4);  // left face
        quad(w, 3, 2, 6, 7);  // right face
        // Only an open path has end caps; faces between neighbouring prisms are left out.
        if (!closed && i == 0) quad(w, 0, 3, 7, 4);
        if (!closed && i + 1 == prisms.size()) quad(w, 1, 2, 6, 5);
    }
    return mesh;
}

}  // namespace platform
