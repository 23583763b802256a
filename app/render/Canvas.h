#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/render/Font.h"
#include "app/render/ShaderProgram.h"

namespace app {

struct Rect {
    glm::vec2 min, max;  // screen pixels, origin top left, y down
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

// Flat drawing over the 3D picture: rectangles, textured images and text, gathered in
// submission order and drawn in as few calls as the textures allow.
class Canvas {
public:
    explicit Canvas(const Font& font);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Begin(glm::ivec2 screen);
    void Fill(const Rect& r, glm::vec4 color);
    void Image(const Rect& r, GLuint texture, glm::vec4 tint = glm::vec4(1), glm::vec2 uvMin = {0, 1},
               glm::vec2 uvMax = {1, 0});
    // Text with its top left corner at topLeft, scaled from the font's baked height.
    void Text(glm::vec2 topLeft, std::string_view utf8, glm::vec4 color, float scale = 1);
    void End();
    const Font& GetFont() const { return _font; }
    // What is drawn from now on shows only inside the clip (none: everywhere); a quad is cut
    // to it with its picture, so a list scrolled half out of its panel shows its inner half.
    void SetClip(std::optional<Rect> clip) { _clip = clip; }

private:
    void Quad(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, GLuint texture, float mode);
    void Flush();

    const Font& _font;
    ShaderProgram _shader;
    GLuint _atlas = 0, _vao = 0, _vbo = 0;
    GLuint _texture = 0;  // of the quads gathered so far
    glm::ivec2 _screen{1};
    std::vector<float> _vertices;
    std::optional<Rect> _clip;
};

}  // namespace app
