#pragma once
#include <string>

#include <epoxy/gl.h>

namespace app {

// A linked vertex and fragment shader pair. Sources are ours and fixed, so a compile error
// is a programming fault: it throws with the driver's message. One source serves desktop
// OpenGL 3.3 and OpenGL ES 3.0: the version line and precisions come from the context.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace app
