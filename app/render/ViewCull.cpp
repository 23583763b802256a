#include "app/render/ViewCull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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
      _forward(camera.rotation * glm::vec3(0, 0, 1)),
      _right(camera.rotation * glm::vec3(1, 0, 0)),
      _up(camera.rotation * glm::vec3(0, 1, 0)),
      _tanHalfHeight(std::tan(glm::radians(camera.fieldOfView) / 2)),
      _tanHalfWidth(_tanHalfHeight * aspect),
      _drawDistance(std::min(camera.farPlane, kDrawDistance)) {}

ViewCull::Sphere ViewCull::Bounds(Primitive mesh, const glm::mat4& model) {
    const MeshBounds& b = BoundsOf(mesh);
    return {glm::vec3(model * glm::vec4(b.centre, 1.0f)), b.radius * MaxAxisScale(model), 0};
}

bool ViewCull::MayShow(const glm::vec3& centre, float radius) const {
    return glm::distance(centre, _eye) - radius <= _drawDistance && _frustum.Intersects(centre, radius);
}

std::optional<ViewCull::Sphere> ViewCull::Test(Primitive mesh, const glm::mat4& model) const {
    Sphere s = Bounds(mesh, model);
    s.distance = glm::distance(s.centre, _eye);
    if (s.distance - s.radius > _drawDistance || !_frustum.Intersects(s.centre, s.radius)) return std::nullopt;
    return s;
}

// A sphere that passes has its centre within the draw distance and its radius of the eye, and
// within its radius of each side of the view volume: inside the pyramid whose sides are moved
// out by the radius (by r / cos of the half angle across the view), cut at that distance
// ahead and at the radius behind. The rectangle holds the eight corners of that cut pyramid.
void ViewCull::GroundRect(float radius, glm::vec2& lo, glm::vec2& hi) const {
    const float wide = radius * std::sqrt(1 + _tanHalfWidth * _tanHalfWidth);
    const float high = radius * std::sqrt(1 + _tanHalfHeight * _tanHalfHeight);
    lo = glm::vec2(std::numeric_limits<float>::max());
    hi = -lo;
    for (const float depth : {-radius, _drawDistance + radius})
        for (const float across : {-1.0f, 1.0f})
            for (const float upward : {-1.0f, 1.0f}) {
                const float d = std::abs(depth);
                const glm::vec3 p = _eye + _forward * depth + _right * (across * (d * _tanHalfWidth + wide)) +
                                    _up * (upward * (d * _tanHalfHeight + high));
                lo = glm::min(lo, glm::vec2(p.x, p.z));
                hi = glm::max(hi, glm::vec2(p.x, p.z));
            }
}

}  // namespace app
