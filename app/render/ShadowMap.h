#pragma once
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/render/ShaderProgram.h"

namespace app {

// The sun's depth picture of a square of the world around where the player looks: one map,
// no cascades, which on a software renderer costs one more pass of the few hundred things
// in view. Drawn with the same per-instance data as the lit pass.
class ShadowMap {
public:
    static constexpr int kSize = 512;
    static constexpr float kHalfExtent = 14;  // world units each side of the focus
    static constexpr float kDepthRange = 60;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map for its depth pass, seen from towardLight (a unit vector) onto focus;
    // the caller draws the casters with Program() and then calls End.
    void Begin(const glm::vec3& focus, const glm::vec3& towardLight);
    void End(glm::ivec2 viewport);

    const ShaderProgram& Program() const { return _depth; }
    const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
    GLuint Texture() const { return _texture; }

private:
    ShaderProgram _depth;
    GLuint _fbo = 0, _texture = 0;
    GLint _target = 0;
    glm::mat4 _lightViewProjection{1.0f};
};

}  // namespace app
