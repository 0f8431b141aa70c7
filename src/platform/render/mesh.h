// Mesh data as the renderer draws it: triangles in the object's local space.
//
// The world is left-handed (x right, y up, z forward). A triangle (a, b, c)
// faces the side that cross(b - a, c - a) points to, and its vertex normals
// point there as well. Camera::viewMatrix() mirrors z into the usual eye space,
// so front faces come out clockwise on screen (glFrontFace(GL_CW)).
//
// Mesh data is immutable once handed to a renderer; to change a shape, build
// a new MeshData and set it again (the renderer caches uploads by pointer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

struct SubMesh {
    uint32_t firstIndex = 0;  // into MeshData::indices
    uint32_t indexCount = 0;  // a multiple of 3
};

struct MeshData {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // one per position, unit length
    std::vector<Vec2> uvs;       // one per position; (0, 0) is the bottom-left of a texture
    std::vector<Color> colors;   // empty, or one per position (multiplies the material colour)
    std::vector<uint32_t> indices;
    // Index ranges drawn with the renderer's material of the same slot; empty
    // means one range over every index.
    std::vector<SubMesh> subMeshes;

    size_t triangleCount() const { return indices.size() / 3; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t i) const;
    // Local-space bounding box (both zero for an empty mesh).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Empty text when the arrays agree (sizes, indices in range); else what is wrong.
    std::string validate() const;
    // Sets every normal to the area-weighted mean of its triangles' normals.
    void recalculateNormals();
};

// The built-in shapes, sized as the usual editor primitives.
enum class MeshPrimitive : uint8_t {
    None,
    Cube,      // 1 × 1 × 1, centred
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 2 along y
    Capsule,   // diameter 1, height 2 along y
    Plane,     // 10 × 10 in x and z, facing +y
    Quad,      // 1 × 1 in x and y, facing −z (towards a camera looking along +z)
};

// The shared data of a primitive (made once, then the same pointer); nullptr for None.
std::shared_ptr<const MeshData> primitiveMesh(MeshPrimitive kind);
// The same curved primitive with fewer facets, for drawing it small: levels
// 0 to 3 go round in 24, 12, 8 and 6 segments (the rings in step). Level 0,
// and shapes without curves, give primitiveMesh(kind) itself.
inline constexpr int kPrimitiveLodLevels = 4;
std::shared_ptr<const MeshData> primitiveMeshLod(MeshPrimitive kind, int level);
// Segments round a curved primitive at `level`.
int primitiveLodSegments(int level);

}  // namespace platform
