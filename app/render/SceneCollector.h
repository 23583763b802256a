#pragma once
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/render/FrameScene.h"
#include "app/render/ModelLibrary.h"
#include "app/render/TextureLibrary.h"
#include "app/render/ViewCull.h"

namespace engine {
class Component;
class GameObject;
class MeshRenderer;
class Host;
enum class PrimitiveMesh;
}  // namespace engine

namespace app {

// Gathers what a frame shows from the host's scene: the main camera, the sky's light and
// colours, every enabled mesh renderer of an active object with its own material (its model's
// parts, or its primitive mesh) that the camera can see on a picture of the given aspect
// (width over height), and the debug lines.
class SceneCollector {
public:
    SceneCollector(TextureLibrary& textures, ModelLibrary& models) : _textures(textures), _models(models) {}
    void Collect(engine::Host& host, FrameScene& out, float aspect);

    static std::optional<Primitive> MeshOf(engine::PrimitiveMesh mesh);

private:
    void Visit(const engine::GameObject& object, const glm::mat4& parent, FrameScene& out);
    bool Shows(Primitive mesh, const glm::mat4& model, FrameScene& out) const;
    DrawItem ItemOf(const engine::MeshRenderer& r);
    static void CollectSky(engine::Host& host, Lighting& out);
    // The component as a mesh renderer, or nothing. Every object's every component is asked
    // each frame, so the answer is kept per dynamic type: a cast that fails walks the class
    // hierarchy and compares type names, a look through a few kinds of component does not.
    const engine::MeshRenderer* AsMeshRenderer(const engine::Component& c);
    TextureLibrary& _textures;
    ModelLibrary& _models;
    std::vector<std::pair<const std::type_info*, bool>> _rendererTypes;
    std::optional<ViewCull> _cull;  // this frame's
};

}  // namespace app
