#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Declaration.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+z). The screen it draws to
// is the host's Screen; the aspect follows the screen's size.
class Camera : public Component {
    HOMESTEAD_COMPONENT(Camera)
public:
    static void Declare(Declaration<Camera>& d);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The camera that draws the scene: the first camera on an active object, in the order
    // cameras were created; null when there is none.
    static Camera* Main(const Host& host);

    float Aspect() const;
    glm::vec2 PixelSize() const;
    // The ray from the near plane through a screen point in pixels ((0, 0) bottom left).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // A world point's place on the screen in pixels, and its depth along the forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    void OnCreate() override;

private:
    float TanHalfFov() const;
};

}  // namespace engine
