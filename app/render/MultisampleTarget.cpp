/*
 * Redirects drawing into multisampled renderbuffers and resolves the result onto the framebuffer
 * that was bound before. End may follow only a Begin that returned true; after false the caller
 * simply draws onto its own target. A GL context must be current from construction to destruction.
 */
#include "app/render/MultisampleTarget.h"

#include <algorithm>
#include <string_view>

namespace app {

MultisampleTarget::MultisampleTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Any result below 2 makes Begin decline every time.
    _samples = IsSoftware() ? 0 : std::min(samples, int(most));
}

bool MultisampleTarget::IsSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

MultisampleTarget::~MultisampleTarget() {
    // GL ignores names that are still 0, as they are when Begin never created them.
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_color);
    glDeleteFramebuffers(1, &_fbo);
}

bool MultisampleTarget::Begin(glm::ivec2 size) {
    if (_samples < 2 || size.x <= 0 || size.y <= 0) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_target);
    // Storage is remade only when the size changes, under the same three GL names.
    if (size != _size) {
        if (_fbo == 0) {
            glGenFramebuffers(1, &_fbo);
            glGenRenderbuffers(1, &_color);
            glGenRenderbuffers(1, &_depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_target));
            _samples = 0;  // this driver cannot: draw straight onto the target from now on
            return false;
        }
        // Set only after the completeness check, so a recorded size means usable storage.
        _size = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

void MultisampleTarget::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(_target));
    // Resolving samples needs source and destination rectangles of equal size. Only colour is
    // copied; the depth stays behind.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_target));
}

}  // namespace app
