/*
 * Converts materials to and from JSON, handing each value to the codec of its own type. Reading is
 * strict: an unknown key or a bad value stops it with a message that starts with the key, while an
 * empty string means success.
 */
#include "engine/render/Material.h"

#include "engine/scene/Template.h"

namespace engine {

std::string FieldCodec<Material>::Read(const Json& j, Material& out, ReadContext& ctx) {
    if (!j.is_object()) return "expected a material object, got " + JsonKind(j);
    // Starts from the defaults, so omitted keys reset to them instead of keeping what out held.
    Material m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string e;
        if (key == "color") e = FieldCodec<Color>::Read(*it, m.color, ctx);
        else if (key == "mainTexture") {
            e = FieldCodec<std::string>::Read(*it, m.mainTexture, ctx);
            // The frontend turns the name into a file path: keep it inside the textures folder.
            if (e.empty() && !m.mainTexture.empty() && !TemplateLibrary::IsValidName(m.mainTexture))
                e = "\"" + m.mainTexture + "\" is not a texture name";
        } else if (key == "mainTextureOffset") e = FieldCodec<glm::vec2>::Read(*it, m.mainTextureOffset, ctx);
        else if (key == "mainTextureScale") e = FieldCodec<glm::vec2>::Read(*it, m.mainTextureScale, ctx);
        else e = "unknown key \"" + key + "\" in a material";
        if (!e.empty()) return key + ": " + e;
    }
    // Assigned only after every key has passed; on an error out is left untouched.
    out = m;
    return {};
}

// Writes all four keys, defaults included, in the form Read accepts.
Json FieldCodec<Material>::Write(const Material& m) {
    return Json{{"color", FieldCodec<Color>::Write(m.color)},
                {"mainTexture", m.mainTexture},
                {"mainTextureOffset", FieldCodec<glm::vec2>::Write(m.mainTextureOffset)},
                {"mainTextureScale", FieldCodec<glm::vec2>::Write(m.mainTextureScale)}};
}

}  // namespace engine
