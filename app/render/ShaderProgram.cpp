#include "app/render/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace app {

namespace {
// The language's version line for the current context, with default precisions on OpenGL
// ES: there floats in a fragment shader have none, and shadow samplers never have one.
std::string_view Header() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

GLuint Compile(GLenum kind, std::string_view source) {
    // Sources are written once, with or without their own version line; that line is the
    // context's to give, so it is replaced.
    if (source.starts_with("#version")) source.remove_prefix(std::min(source.size(), source.find('\n') + 1));
    const std::string_view header = Header();
    const char* parts[] = {header.data(), source.data()};
    const GLint lengths[] = {GLint(header.size()), GLint(source.size())};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        glDeleteProgram(_program);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(_program); }

}  // namespace app
