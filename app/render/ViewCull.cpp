#include "app/render/ViewCull.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace app {

namespace {
struct MeshBounds {
    glm::vec3 centre{0.0f};
    float radius = 0;
};

// Each primitive's bounding sphere, worked out once from its full-detail mesh (the coarse
// one lies within it).
const MeshBounds& BoundsOf(Primitive mesh) {
    static const auto bounds = [] {
        std::array<MeshBounds, std::size_t(Primitive::Count)> b{};
        for (std::size_t i = 0; i < b.size(); ++i) {
            const MeshData data = BuildPrimitive(Primitive(i));
            b[i] = {data.BoundsCentre(), data.BoundsRadius()};
        }
        return b;
    }();
    return bounds[std::min(std::size_t(mesh), bounds.size() - 1)];
}

float MaxAxisScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}
}  // namespace

ViewCull::ViewCull(const CameraView& camera, float aspect)
    : _viewProjection(camera.Projection(aspect) * camera.View()),
      _frustum(_viewProjection),
      _eye(camera.position),
      _drawDistance(std::min(camera.farPlane, kDrawDistance)) {}

std::optional<ViewCull::Sphere> ViewCull::Test(Primitive mesh, const glm::mat4& model) const {
    const MeshBounds& b = BoundsOf(mesh);
    const glm::vec3 centre = glm::vec3(model * glm::vec4(b.centre, 1.0f));
    const float radius = b.radius * MaxAxisScale(model);
    const float distance = glm::distance(centre, _eye);
    if (distance - radius > _drawDistance || !_frustum.Intersects(centre, radius)) return std::nullopt;
    return Sphere{centre, radius, distance};
}

}  // namespace app
