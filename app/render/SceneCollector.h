#pragma once
#include "app/render/FrameScene.h"
#include "app/render/TextureLibrary.h"

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace app {

// Gathers what a frame shows from the host's scene: the camera, the light and the items.
class SceneCollector {
public:
    explicit SceneCollector(TextureLibrary& textures) : _textures(textures) {}
    void Collect(engine::Host& host, FrameScene& out);

private:
    void Visit(const engine::GameObject& object, FrameScene& out);
    TextureLibrary& _textures;
};

}  // namespace app
