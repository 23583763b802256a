#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// How a surface is drawn. A renderer owns its materials: changing one affects that object only.
struct Material {
    Color color = Color::White();
    std::string mainTexture;  // a name under assets/textures, without extension; empty for none
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};
};

// {"color": [r, g, b, a], "mainTexture": "ground/grass", "mainTextureOffset": [x, y],
//  "mainTextureScale": [x, y]}, every key optional.
template <>
struct FieldCodec<Material> {
    static std::string Read(const Json& j, Material& out, ReadContext& ctx);
    static Json Write(const Material& m);
    static void Copy(Material& d, const Material& s, const CopyContext&) { d = s; }
    static constexpr bool kCopyIsAssignment = true;
};

}  // namespace engine
