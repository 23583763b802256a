#pragma once
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// What a component hears when a collider of its object starts touching another object's.
struct Contact {
    GameObject& other;          // the object touched
    glm::vec3 point{0.0f};      // a point where the two touch, world space
    glm::vec3 normal{0, 1, 0};  // surface normal there, pointing from the other object towards this one
};

}  // namespace engine
