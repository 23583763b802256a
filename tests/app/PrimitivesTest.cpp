/*
 * Builds the primitive meshes and checks their geometry without opening a window. One test walks
 * the triangles of the shapes at both levels of detail; the other compares bounds and name lookup
 * with a table of expected values.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/render/Primitives.h"

namespace {

// Every primitive at both levels of detail: indices in range, unit normals, and triangles that wind outwards (their
// right-hand cross product agrees with the vertex normals), which back-face culling needs.
TEST(Primitives, ValidMeshesWindingOutwards) {
    // p counts shape and detail together: p / 2 is the shape and p % 2 the detail, so p = 5 is
    // shape 2 at the coarse level.
    for (int p = 0; p < 2 * int(app::Primitive::Count); ++p) {
        SCOPED_TRACE(p);
        const auto detail = p % 2 ? app::Detail::Coarse : app::Detail::Full;
        const app::MeshData m = app::BuildPrimitive(app::Primitive(p / 2), detail);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const app::Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        int faces = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            // Stops the test before an index outside the vertex list is used to read a vertex
            // below.
            ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
            const app::Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                              &c = m.vertices[m.indices[i + 2]];
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-7f) continue;  // the poles' degenerate triangles
            ++faces;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
        }
        // A mesh whose triangles were all skipped as degenerate would otherwise pass without a
        // single winding check.
        EXPECT_GT(faces, 1);
    }
}

TEST(Primitives, SizesAndNames) {
    struct Case {
        app::Primitive p;
        const char* name;
        float radius;  // of the bounding sphere
    };
    // The cube's 0.866 is sqrt(3) / 2, half the diagonal of a unit cube; the plane's 7.071 is 5 *
    // sqrt(2), half the diagonal of a 10 by 10 square.
    for (const Case& c : {Case{app::Primitive::Cube, "Cube", 0.866f}, {app::Primitive::Sphere, "Sphere", 0.5f},
                          {app::Primitive::Cylinder, "Cylinder", 1.118f}, {app::Primitive::Capsule, "Capsule", 1.0f},
                          {app::Primitive::Cone, "Cone", 0.707f}, {app::Primitive::Plane, "Plane", 7.071f},
                          {app::Primitive::Quad, "Quad", 0.707f}}) {
        SCOPED_TRACE(c.name);
        const app::MeshData m = app::BuildPrimitive(c.p);
        EXPECT_NEAR(m.BoundsRadius(), c.radius, 1e-3f);
        EXPECT_NEAR(glm::length(m.BoundsCentre()), 0, 1e-4f);
        EXPECT_EQ(app::PrimitiveFromName(c.name), c.p);
    }
    EXPECT_EQ(app::PrimitiveFromName("Teapot"), std::nullopt);
}

}  // namespace
