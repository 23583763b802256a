/*
 * Gathers 2D quads as triangles in a vertex list and draws them with OpenGL in batches, one
 * texture to a batch. Begin empties the list; fills, text and images all pass through Quad, which
 * clips and appends them; a change of texture or End sends the list off through Flush. Quads are
 * drawn in the order they were asked for, so later ones cover earlier ones. The GL context must be
 * current from construction to destruction.
 */
#include "app/render/Canvas.h"
#include <tuple>

#include <glm/common.hpp>

namespace app {

namespace {
// Turns pixels with y down into clip space with y up: on a 1280x720 screen, (320, 180) becomes
// (-0.5, 0.5).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0 reads the font atlas's coverage (red channel), mode 1 a colour image.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vMode < 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";
// Position 2, uv 2, colour 4, mode 1. The attribute offsets in the constructor and the order in
// which Quad appends must both match this layout.
constexpr int kFloatsPerVertex = 9;
}  // namespace

Canvas::Canvas(const Font& font) : _font(font), _shader(kVertex, kFragment) {
    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // The atlas has one byte per pixel and no padding between rows; the default alignment of 4
    // would misread widths that are not a multiple of 4. It is put back after the upload for other
    // textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.Atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
    glBindVertexArray(0);
}

Canvas::~Canvas() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteTextures(1, &_atlas);
}

// A screen of at least one pixel keeps the vertex shader from dividing by zero. Starting on the
// atlas lets a first fill or text join the batch without a flush.
void Canvas::Begin(glm::ivec2 screen) {
    _screen = glm::max(screen, glm::ivec2(1));
    _clip.reset();
    _vertices.clear();
    _texture = _atlas;
}

// Both corners take the same uv, so the whole quad samples one spot of the font atlas. That lets
// fills share a batch with text.
void Canvas::Fill(const Rect& r, glm::vec4 color) { Quad(r, _font.SolidUv(), _font.SolidUv(), color, _atlas, 0); }

void Canvas::Image(const Rect& r, GLuint texture, glm::vec4 tint, glm::vec2 uvMin, glm::vec2 uvMax) {
    Quad(r, uvMin, uvMax, tint, texture, 1);
}

void Canvas::Text(glm::vec2 topLeft, std::string_view utf8, glm::vec4 color, float scale) {
    // The pen starts one ascent down, so topLeft is the top of the line and not its baseline. It
    // moves in unscaled font units; scale is applied to the finished glyph corners.
    glm::vec2 pen(0, _font.Ascent());
    // The loop has no step of its own: NextCodePoint moves i on.
    for (std::size_t i = 0; i < utf8.size();) {
        const Font::Glyph g = _font.Place(Font::NextCodePoint(utf8, i), pen);
        // A glyph without width, such as a space, adds no quad.
        if (g.max.x > g.min.x) Quad({topLeft + g.min * scale, topLeft + g.max * scale}, g.uvMin, g.uvMax, color, _atlas, 0);
    }
}

void Canvas::Quad(const Rect& whole, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, GLuint texture, float mode) {
    // Blending leaves the picture as it was under a quad of alpha 0 (a faded-out overlay
    // covers the whole screen), so it is not drawn at all.
    if (color.a <= 0) return;
    Rect r = whole;
    if (_clip) {
        r = {glm::max(whole.min, _clip->min), glm::min(whole.max, _clip->max)};
        // Nothing of the quad lies inside the clip.
        if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
        // The picture is cut where the quad is: the same fractions of the way across.
        const glm::vec2 size = glm::max(whole.max - whole.min, glm::vec2(1e-6f));
        // A quad from x 0 to 100 clipped to 25 to 75 gives a.x = 0.25 and b.x = 0.75, so the
        // middle half of the picture is shown.
        const glm::vec2 a = (r.min - whole.min) / size, b = (r.max - whole.min) / size;
        const glm::vec2 uvSpan = uvMax - uvMin;
        // Both values are computed before either is assigned, because the second still needs the
        // old uvMin.
        std::tie(uvMin, uvMax) = std::pair(uvMin + uvSpan * a, uvMin + uvSpan * b);
    }
    // The waiting vertices belong to the old texture and must be drawn before it is replaced.
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
    const float corners[4][4] = {{r.min.x, r.min.y, uvMin.x, uvMin.y},
                                 {r.max.x, r.min.y, uvMax.x, uvMin.y},
                                 {r.max.x, r.max.y, uvMax.x, uvMax.y},
                                 {r.min.x, r.max.y, uvMin.x, uvMax.y}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int k : {0, 1, 2, 0, 2, 3})
        _vertices.insert(_vertices.end(), {corners[k][0], corners[k][1], corners[k][2], corners[k][3], color.r, color.g,
                                           color.b, color.a, mode});
}

void Canvas::Flush() {
    if (_vertices.empty()) return;
    // Sets the state it needs itself, whatever was drawn before. Depth testing and culling stay
    // off afterwards, so later 3D drawing has to enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _shader.Use();
    glUniform2f(_shader.Uniform("uScreen"), float(_screen.x), float(_screen.y));
    glUniform1i(_shader.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(float)), _vertices.data(), GL_STREAM_DRAW);
    // One quad is 54 floats, and 54 / 9 gives its 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(_vertices.size() / kFloatsPerVertex));
    glDisable(GL_BLEND);
    // Without this the next flush would draw the same quads again.
    _vertices.clear();
}

// The last batch has no texture change after it to send it off.
void Canvas::End() { Flush(); }

}  // namespace app
