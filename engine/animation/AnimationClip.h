#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/data/Json.h"

namespace engine {

// What a curve drives on its target object.
enum class AnimatedProperty { Position, Rotation, Scale, Alpha };

// One keyframe. Values are kept in a vec4: x, y, z for position and scale, a quaternion
// (x, y, z, w) for rotation, x for alpha. A key "from current" takes the value the property
// had when the state was entered, so a clip can move on smoothly from wherever it starts.
struct AnimationKey {
    float time = 0;
    glm::vec4 value{0};
    bool fromCurrent = false;
};

// Keys of one property of one object, in time order. The path names a descendant of the
// animator's object by child names joined with '/'; empty for the object itself.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;

    // The value at time t: held before the first key and after the last, linear in between
    // (spherical for rotations). current stands in for keys taken from the current value.
    glm::vec4 Sample(float t, const glm::vec4& current) const;
};

// At its time in the clip, calls the named operation on every component of the animator's
// object that declares it, with the optional argument.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    Json argument;  // null for none
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
