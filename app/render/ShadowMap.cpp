/*
 * Renders scene depth from the light's side into a square depth texture, which a later pass can
 * sample with a built-in comparison. The constructor builds the program, texture and framebuffer,
 * so a GL context must be current by then. Begin remembers the bound framebuffer, works out the
 * light's matrix and sets the depth state; the caller then draws the casters, and End goes back to
 * the remembered framebuffer. The two calls must come as a pair, since End relies on what Begin
 * stored.
 */
#include "app/render/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {
// A mat4 attribute fills four locations in a row, so iModel takes 3 to 6 and the instance data
// must be bound to match.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";
}  // namespace

ShadowMap::ShadowMap() : _depth(kDepthVertex, kDepthFragment) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler with linear filtering: four taps blended, soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With this mode a lookup returns how far the given depth passes the test against the stored
    // one, not the depth itself, so shaders must read the map through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    // The caller's framebuffer need not be 0, so its binding is read here and put back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // the plural form: OpenGL ES has no other
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_texture);
}

void ShadowMap::Begin(const glm::vec3& focus, const glm::vec3& towardLight) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_target);
    // Snapped to whole texels of the map, so the shadows' edges hold still as the focus moves.
    const float texel = 2 * kHalfExtent / float(kSize);
    // lookAt needs an up vector that is not parallel to the view direction. For a light straight
    // overhead, y = 1, the usual up would give a zero cross product, so z is used instead.
    const glm::vec3 up = std::fabs(towardLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(focus + towardLight * (kDepthRange * 0.5f), focus, up);
    // Where the world's origin lands in light space shows how far the grid has slipped. A texel is
    // 28 / 512 = 0.0546875 units: an origin at x = 0.1 is 1.83 texels, rounds to 2, and the view
    // shifts by 0.009375.
    const glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    view = glm::translate(glm::mat4(1.0f), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                     std::round(origin.y / texel) * texel - origin.y, 0)) *
           view;
    _lightViewProjection = glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 0.0f, kDepthRange) * view;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin parts (leaves, fences) cast from both sides
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves. End switches this off, but leaves the depth, blend and culling settings as Begin
    // set them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    _depth.Use();
    glUniformMatrix4fv(_depth.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
}

void ShadowMap::End(glm::ivec2 viewport) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_target));
    glViewport(0, 0, viewport.x, viewport.y);
}

}  // namespace app
