#pragma once
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace app {

// An offscreen picture with several samples a pixel, drawn into instead of the real target
// and resolved onto it: smooth edges on every driver, whatever the window was made with.
// Storage follows the size asked for and is kept between frames. A software renderer gets
// none: there every sample is shaded on the CPU and four of them cost two thirds of the
// frame rate.
class MultisampleTarget {
public:
    explicit MultisampleTarget(int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the target for drawing; false (nothing bound) when the driver has no multisampling.
    bool Begin(glm::ivec2 size);
    // Resolves onto the framebuffer that was bound at Begin and binds that one again.
    void End();
    int Samples() const { return _samples; }
    // Mesa's llvmpipe and softpipe, or SwiftShader: drawing on the CPU.
    static bool IsSoftware();

private:
    int _samples = 0;
    glm::ivec2 _size{0};
    GLint _target = 0;
    GLuint _fbo = 0, _color = 0, _depth = 0;
};

}  // namespace app
