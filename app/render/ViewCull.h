#pragma once
#include <array>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/render/FrameScene.h"
#include "app/render/Frustum.h"
#include "app/render/Primitives.h"

namespace app {

// Which of a frame's meshes can show: those whose bounding sphere reaches into the camera's
// view volume and nearer than the draw distance, past which the fog has swallowed
// everything. The collector asks before it gathers an item, so a large map's thousands of
// unseen ones are neither read nor copied; the renderer asks again of what it is handed.
class ViewCull {
public:
    // Past this distance nothing is drawn at all: what keeps a large map fluid even on a
    // software renderer.
    static constexpr float kDrawDistance = 160;

    ViewCull(const CameraView& camera, float aspect);

    struct Sphere {
        glm::vec3 centre;
        float radius;
        float distance;  // of the centre from the camera
    };
    // The placed mesh's bounding sphere, or nothing when it cannot show.
    std::optional<Sphere> Test(Primitive mesh, const glm::mat4& model) const;
    // Whether a sphere reaches into the view volume within the draw distance.
    bool MayShow(const glm::vec3& centre, float radius) const;
    // The placed mesh's bounding sphere (its distance left 0).
    static Sphere Bounds(Primitive mesh, const glm::mat4& model);
    // A rectangle on x and z under every sphere of at most this radius that Test can pass.
    void GroundRect(float radius, glm::vec2& lo, glm::vec2& hi) const;

    const glm::mat4& ViewProjection() const { return _viewProjection; }
    float DrawDistance() const { return _drawDistance; }

private:
    glm::mat4 _viewProjection;
    Frustum _frustum;
    glm::vec3 _eye;
    glm::vec3 _forward, _right, _up;
    float _tanHalfHeight, _tanHalfWidth;
    float _drawDistance;
};

}  // namespace app
