#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/render/DrawableSet.h"
#include "app/render/FrameScene.h"
#include "app/render/ModelLibrary.h"
#include "app/render/TextureLibrary.h"
#include "app/render/ViewCull.h"

namespace engine {
class MeshRenderer;
class Host;
enum class PrimitiveMesh;
}  // namespace engine

namespace app {

// Gathers what a frame shows from the host's scene: the main camera, the sky's light and
// colours, every enabled mesh renderer of an active object with its own material (its model's
// parts, or its primitive mesh) that the camera can see on a picture of the given aspect
// (width over height), and the debug lines. The renderers come from its own set, which the
// host's change notices keep up to date, so a frame looks only at those near the view.
class SceneCollector {
public:
    SceneCollector(engine::Host& host, TextureLibrary& textures, ModelLibrary& models)
        : _host(host), _textures(textures), _models(models), _set(host, models) {}
    void Collect(FrameScene& out, float aspect);
    // How many renderers it keeps, and how many the last frame looked at: for profiling and tests.
    std::size_t Kept() const { return _set.Size(); }
    std::size_t LastLookedAt() const { return _near.size(); }
    double LastSeconds() const { return _seconds; }  // the last Collect's wall clock

    static std::optional<Primitive> MeshOf(engine::PrimitiveMesh mesh);

private:
    void Gather(const DrawableSet::Drawable& d, const engine::MeshRenderer& r, FrameScene& out);
    bool Shows(Primitive mesh, const glm::mat4& model, FrameScene& out) const;
    DrawItem ItemOf(const engine::MeshRenderer& r);
    void CollectSky(Lighting& out);
    engine::Host& _host;
    TextureLibrary& _textures;
    ModelLibrary& _models;
    DrawableSet _set;
    std::vector<std::uint32_t> _near;  // this frame's, kept for its capacity
    std::optional<ViewCull> _cull;     // this frame's
    double _seconds = 0;
};

}  // namespace app
