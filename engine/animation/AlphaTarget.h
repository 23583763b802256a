#pragma once

namespace engine {

// Something with a colour whose opacity an animation may drive (a mesh renderer's
// materials, an interface image). Components that have one derive from this as well, so
// the animator reaches them on any object without knowing their kind.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
