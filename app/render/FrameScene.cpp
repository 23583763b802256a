#include "app/render/FrameScene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace app {

// The world is left-handed (+z forward), so the left-handed glm forms keep +x on the right
// of the picture without any mirroring.
glm::mat4 CameraView::View() const {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraView::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

}  // namespace app
