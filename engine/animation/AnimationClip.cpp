/*
 * Evaluates one animation curve at a given clip time.
 */
#include "engine/animation/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
// The vec4 keeps w last, but the glm constructor takes it first.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

glm::vec4 AnimationCurve::Sample(float t, const glm::vec4& current) const {
    if (keys.empty()) return current;
    auto value = [&](const AnimationKey& k) { return k.fromCurrent ? current : k.value; };
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    // Here t lies strictly between the first and last key times, so the search ends inside the
    // list.
    std::size_t i = 1;
    while (keys[i].time < t) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 1 and 3 with t at 1.5 give 0.25.
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    if (property == AnimatedProperty::Rotation) {
        const glm::quat q = glm::slerp(AsQuat(value(a)), AsQuat(value(b)), f);
        return {q.x, q.y, q.z, q.w};
    }
    return value(a) + (value(b) - value(a)) * f;
}

}  // namespace engine
