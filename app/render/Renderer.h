#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "app/render/FrameScene.h"
#include "app/render/GpuMesh.h"
#include "app/render/ShaderProgram.h"
#include "app/render/TextureLibrary.h"

namespace app {

struct RenderStats {
    std::size_t items = 0;    // handed in
    std::size_t drawn = 0;    // left after culling
    std::size_t batches = 0;  // instanced draw calls
};

// Draws a FrameScene: the sky gradient, then every item that survives culling against the
// camera, grouped into one instanced draw per mesh and texture (opaque first, then the
// translucent ones blended) and the debug lines. Needs a current GL 3.3 context.
class Renderer {
public:
    explicit Renderer(TextureLibrary& textures);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const FrameScene& scene, glm::ivec2 viewport);
    const RenderStats& Stats() const { return _stats; }

private:
    struct Batch {
        std::uint32_t key;  // mesh, texture and translucency, packed for sorting
        std::vector<float> instances;
    };
    void DrawSky(const FrameScene& scene, const glm::mat4& viewProjection);
    void DrawItems(const FrameScene& scene, const glm::mat4& viewProjection);
    void DrawLines(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection);
    Batch& BatchFor(std::uint32_t key);

    TextureLibrary& _textures;
    ShaderProgram _lit, _sky, _lines;
    std::array<std::unique_ptr<GpuMesh>, std::size_t(Primitive::Count)> _meshes, _coarseMeshes;
    std::array<float, std::size_t(Primitive::Count)> _meshRadius{};
    std::array<glm::vec3, std::size_t(Primitive::Count)> _meshCentre{};
    GLuint _instanceBuffer = 0, _lineVao = 0, _lineBuffer = 0, _emptyVao = 0;
    std::vector<Batch> _batches;  // kept across frames so their storage is reused
    std::unordered_map<std::uint32_t, std::size_t> _batchIndex;
    std::vector<std::size_t> _order;
    std::vector<float> _lineData;
    RenderStats _stats;
};

}  // namespace app
