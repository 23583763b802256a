#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Sim {

// What stands on the line from an eye to a point, to be faded: what the physics ray meets
// first (houses, fences, trunks: a few casts), and the map's objects on the cells along the
// line whose drawn shape the line passes through. The second finds what has no collider
// where it is drawn: a tree's crown, or a tree at all, which shows itself through a stage
// model beside its own object. The cost follows the line's length, not the world's size.
class ViewBlockers {
public:
    static std::vector<engine::ObjectRef> Between(engine::Host& host, const glm::vec3& eye, const glm::vec3& point,
                                                  const engine::GameObject* ignore);

    // Whether the segment from a to b passes through the box from lo to hi.
    static bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lo, const glm::vec3& hi);
    // Whether the segment passes through what any renderer of the object (or its children)
    // draws, each primitive taken as its unit box turned and scaled as the object is.
    static bool SegmentMeetsDrawn(const engine::GameObject& object, const glm::vec3& a, const glm::vec3& b);

private:
    static void AlongRay(engine::Host& host, const glm::vec3& eye, const glm::vec3& point, const engine::GameObject* ignore,
                         std::vector<engine::ObjectRef>& out);
    static void OnMap(engine::Host& host, const glm::vec3& eye, const glm::vec3& point, const engine::GameObject* ignore,
                      std::vector<engine::ObjectRef>& out);
};

}  // namespace Sim
