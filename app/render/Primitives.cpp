/*
 * Builds the primitive meshes on the CPU and computes the bounds of any mesh. BuildPrimitive picks
 * a builder and a segment count; the round shapes describe a profile that Sweep turns around the y
 * axis, and Disc closes the flat ends. The builders append through Add, whose returned index lets
 * several pieces share one mesh. Triangles wind to face along their normals, as the renderer's
 * front-face rule expects.
 */
#include "app/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace app {

namespace {
constexpr float kPi = 3.14159265358979f;

std::uint32_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return std::uint32_t(m.vertices.size() - 1);
}

MeshData Cube() {
    MeshData m;
    const std::array<glm::vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // could not hold separate flat normals.
    for (const glm::vec3& n : normals) {
        // Two axes across the face, chosen so that u x v = n.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // For n = (1, 0, 0), u is (0, 1, 0) and v becomes (0, 0, 1). The y faces need the other u,
        // since a u parallel to n would make this product zero.
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const auto a = Add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
        Add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
        Add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
        Add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
    return m;
}

// A surface of revolution around y: a profile of (radius, height, normal in the r-y plane)
// points from bottom to top, swept around the axis.
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (outward, up)
    float v;
};

void Sweep(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices are offset by what the mesh already holds, so a sweep can be added to other pieces.
    const auto first = std::uint32_t(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // s runs to segments inclusive: the last vertex repeats the first position with u = 1
            // instead of 0, so the texture does not run backwards across the seam.
            const float a = 2 * kPi * float(s) / segments;
            const glm::vec3 dir(std::sin(a), 0, std::cos(a));
            Add(m, dir * p.radius + glm::vec3(0, p.y, 0),
                glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)), {float(s) / segments, p.v});
        }
    const auto row = std::uint32_t(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            // With 8 segments a row has 9 vertices, so r = 0, s = 7 joins 7 and 8 to 16 and 17
            // above. Where a ring's radius is 0, one triangle of each pair has no area.
            const std::uint32_t a = first + r * row + s;
            // (round the axis) x (up the profile) points outwards.
            m.indices.insert(m.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
}

// A flat disc at height y facing up (up = true) or down.
void Disc(MeshData& m, float radius, float y, bool up, int segments) {
    const glm::vec3 n(0, up ? 1 : -1, 0);
    // The disc brings its own rim vertices instead of sharing the side's, which keeps the edge
    // sharp under lighting.
    const auto centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * float(s) / segments;
        Add(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
        // The rim starts right after the centre and turns from +z towards +x, so centre, a, a + 1
        // faces up and the swapped order faces down.
        const std::uint32_t a = centre + 1 + s;
        if (up) m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

// Half a sphere's profile: from the equator up to the pole (top) or from the pole up to it.
void Hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, bool top, float v0, float v1,
                int segments) {
    // 24 segments give 6 rings and 8 give 2. Each call appends rings + 1 points, both ends
    // included.
    const int rings = std::max(2, segments / 4);
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / rings;
        // Latitude rises in both cases, from 0 to 90 degrees or from -90 to 0, which keeps the
        // bottom-to-top order Sweep's winding depends on.
        const float phi = top ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;  // latitude
        out.push_back({std::cos(phi) * radius, centreY + std::sin(phi) * radius, {std::cos(phi), std::sin(phi)},
                       v0 + (v1 - v0) * t});
    }
}

MeshData Sphere(int n) {
    std::vector<ProfilePoint> p;
    Hemisphere(p, 0.5f, 0, false, 0, 0.5f, n);
    // Both halves contain the equator, so one copy is dropped: 7 + 7 - 1 = 13 points at 24
    // segments.
    p.pop_back();
    Hemisphere(p, 0.5f, 0, true, 0.5f, 1, n);
    MeshData m;
    Sweep(m, p, n);
    return m;
}

MeshData Capsule(int n) {
    std::vector<ProfilePoint> p;
    Hemisphere(p, 0.5f, -0.5f, false, 0, 0.25f, n);
    // Here both equators stay, at y = -0.5 and 0.5; Sweep joins them into the straight side, which
    // takes v from 0.25 to 0.75.
    Hemisphere(p, 0.5f, 0.5f, true, 0.75f, 1, n);
    MeshData m;
    Sweep(m, p, n);
    return m;
}

MeshData Cylinder(int n) {
    MeshData m;
    Sweep(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, n);
    Disc(m, 0.5f, 1, true, n);
    Disc(m, 0.5f, -1, false, n);
    return m;
}

MeshData Cone(int n) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const glm::vec2 slope = glm::normalize(glm::vec2(1, 0.5f));
    MeshData m;
    Sweep(m, {{0.5f, -0.5f, slope, 0}, {0, 0.5f, slope, 1}}, n);
    Disc(m, 0.5f, -0.5f, false, n);
    return m;
}

MeshData Plane() {
    MeshData m;
    // Ten by ten unit cells centred on the origin: 121 shared vertices and 200 triangles, facing
    // up only.
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            Add(m, {float(x) - 5, 0, float(z) - 5}, {0, 1, 0}, {float(x) / cells, float(z) / cells});
    for (std::uint32_t z = 0; z < cells; ++z)
        for (std::uint32_t x = 0; x < cells; ++x) {
            const std::uint32_t a = z * (cells + 1) + x;
            const std::uint32_t row = cells + 1;
            m.indices.insert(m.indices.end(), {a, a + row + 1, a + 1, a, a + row, a + row + 1});
        }
    return m;
}

MeshData Quad() {
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    Add(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    Add(m, {0.5f, -0.5f, 0}, n, {1, 0});
    Add(m, {0.5f, 0.5f, 0}, n, {1, 1});
    Add(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    // (+y) x (+x) = -z.
    m.indices = {0, 3, 2, 0, 2, 1};
    return m;
}
}  // namespace

std::optional<Primitive> PrimitiveFromName(std::string_view name) {
    // The position found is cast to the enum, so this list must keep the enumerators' order. The
    // match is exact: "cube" finds nothing.
    static constexpr std::array<std::string_view, std::size_t(Primitive::Count)> names{
        "Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Primitive(i);
    return std::nullopt;
}

MeshData BuildPrimitive(Primitive primitive, Detail detail) {
    // A multiple of 4 puts vertices exactly on the x and z axes, so the round shapes reach their
    // full radius there.
    const int n = detail == Detail::Full ? 24 : 8;  // segments around the axis
    switch (primitive) {
        case Primitive::Cube: return Cube();
        case Primitive::Sphere: return Sphere(n);
        case Primitive::Cylinder: return Cylinder(n);
        case Primitive::Capsule: return Capsule(n);
        case Primitive::Cone: return Cone(n);
        case Primitive::Quad: return Quad();
        case Primitive::Plane:
        case Primitive::Count: break;
    }
    return Plane();
}

glm::vec3 MeshData::BoundsCentre() const {
    // Without vertices there is no first position to start from; the centre is then the origin and
    // BoundsRadius returns 0.
    if (vertices.empty()) return glm::vec3(0);
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // This is the centre of the bounding box, not the mean of the vertices, so densely divided
    // areas do not pull it towards them.
    return (lo + hi) * 0.5f;
}

float MeshData::BoundsRadius() const {
    // Measured from the same centre, so the two together enclose every vertex: a unit cube gives
    // about 0.866, a cylinder about 1.118.
    const glm::vec3 c = BoundsCentre();
    float r = 0;
    for (const Vertex& v : vertices) r = std::max(r, glm::length(v.position - c));
    return r;
}

}  // namespace app
