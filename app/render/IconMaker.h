#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "app/render/FrameScene.h"

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace app {

class ModelLibrary;
class Renderer;
class TextureLibrary;

// Every item gets an icon, made from its own model: the first of the item's templates (its
// chosen icon model, its building's, its own) that draws anything is rendered offscreen from a three-quarter view onto a transparent square
// and kept as icons/NAME.png in the player's data folder, beside a key file holding a hash
// of the template's text, so an icon is rebuilt when its model changes and otherwise made
// once. A picture drawn by hand under assets/ wins; an item whose templates draw nothing
// (or cannot be read) gets a plain crate.
class IconMaker {
public:
    static constexpr int kSize = 128;

    IconMaker(engine::Host& host, Renderer& renderer, ModelLibrary& models, TextureLibrary& textures);

    // Makes sure the picture named `icon` ("icons/wood") can be loaded: on the first call for
    // a name, renders and stores it when it is an item's icon that is neither drawn by hand
    // nor stored with the current key. Needs a current GL context and changes the GL state.
    void Prepare(std::string_view icon);

    // Where generated icons are kept: the texture library looks there last.
    static std::filesystem::path Folder(const engine::Host& host);
    // The templates whose models show the item with this icon, best first.
    static std::vector<std::string> TemplatesOf(engine::Host& host, std::string_view icon);
    // What a template's prototype draws, in the template's own space.
    void Gather(const engine::GameObject& object, const glm::mat4& parent, std::vector<DrawItem>& out);
    // A camera that shows all of the items, seen from the front, above and to the left.
    static CameraView Frame(const std::vector<DrawItem>& items);

private:
    void Make(const std::string& icon, const std::vector<std::string>& templates);
    std::string KeyOf(const std::string& templateName) const;

    engine::Host& _host;
    Renderer& _renderer;
    ModelLibrary& _models;
    TextureLibrary& _textures;
    std::unordered_set<std::string> _prepared;
};

}  // namespace app
